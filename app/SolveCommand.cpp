// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SolveCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <thread>

#include "assist/SolutionFile.h"
#include "core/GameState.h"
#include "core/PuzzleFile.h"
#include "core/ReadableFile.h"
#include "platform/FolderListing.h"
#include "solver/Optimiser.h"
#include "solver/Solution.h"
#include "solver/Solver.h"

namespace kistrel::solver {

namespace {

constexpr const char* kUsage =
    "usage: kistrel-solve [--time-limit SECONDS] [--memory MB] [--threads N]\n"
    "                     [--optimise moves|pushes] [--store] PATH...\n"
    "  PATH             a puzzle file (.xsb) or a folder of them\n"
    "  --time-limit S   seconds for each puzzle (default 60)\n"
    "  --memory MB      memory for the search of one puzzle (default 2048)\n"
    "  --threads N      searches run side by side (default: up to 4, one per core)\n"
    "  --optimise C     shorten the stored solution, or a new one, by fewest\n"
    "                   moves or fewest pushes, within the time limit\n"
    "  --store          keep solutions in the solution file beside each puzzle,\n"
    "                   as a solve in the game does; Replay then shows them\n";

struct Settings {
  double seconds = 60;
  std::size_t memoryMB = 2048;
  int threads = 0;
  std::optional<OptimiseCriterion> optimise;
  bool store = false;
  std::vector<std::string> paths;
};

template <typename T>
bool parseNumber(const std::string& text, T& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc{} && end == last;
}

// Reads the arguments; a message for err when they are no valid command.
std::optional<std::string> parse(const std::vector<std::string>& arguments, Settings& settings) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> value;
    if (option.rfind("--", 0) == 0 && option.find('=') != std::string::npos) {
      value = option.substr(option.find('=') + 1);
      option = option.substr(0, option.find('='));
    }
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    if (option == "--store" && !value) {
      settings.store = true;
    } else if (option == "--time-limit") {
      const auto text = takeValue();
      double seconds = 0;
      if (!text || !parseNumber(*text, seconds) || !(seconds > 0) || seconds > 1e7) {
        return "--time-limit needs a number of seconds above 0";
      }
      settings.seconds = seconds;
    } else if (option == "--memory") {
      const auto text = takeValue();
      std::size_t megabytes = 0;
      if (!text || !parseNumber(*text, megabytes) || megabytes < 16 || megabytes > (std::size_t{1} << 24)) {
        return "--memory needs a whole number of megabytes, at least 16";
      }
      settings.memoryMB = megabytes;
    } else if (option == "--threads") {
      const auto text = takeValue();
      int threads = 0;
      if (!text || !parseNumber(*text, threads) || threads < 1 || threads > 64) {
        return "--threads needs a whole number from 1 to 64";
      }
      settings.threads = threads;
    } else if (option == "--optimise" || option == "--optimize") {
      const auto text = takeValue();
      if (text && *text == "moves") {
        settings.optimise = OptimiseCriterion::Moves;
      } else if (text && *text == "pushes") {
        settings.optimise = OptimiseCriterion::Pushes;
      } else {
        return "--optimise needs moves or pushes";
      }
    } else if (option.rfind("--", 0) == 0 || (option.size() > 1 && option[0] == '-')) {
      return "unknown option " + arguments[i];
    } else {
      settings.paths.push_back(arguments[i]);
    }
  }
  if (settings.paths.empty()) return "no puzzle given";
  return std::nullopt;
}

// The puzzles a path names: itself, or a folder's puzzle files in the
// order the game's own Next steps through them.
std::vector<std::string> puzzlesOf(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return {path};
  std::vector<std::string> files;
  for (const std::string& name : platform::listFolder(path, "*.xsb")) {
    files.push_back((std::filesystem::path(path) / name).string());
  }
  return files;
}

std::string reasonOf(const SolveReport& report) {
  switch (report.verdict) {
    case Verdict::Solved:
      return "";
    case Verdict::NoSolution:
      return "no solution exists";
    case Verdict::TimeLimit:
      return "time limit";
    case Verdict::MemoryLimit:
      return "memory limit";
    case Verdict::Illegal:
      return std::string(legalityMessage(report.legality));
    case Verdict::TooLong:
      return "the solution needs more than 9999 moves";
    case Verdict::CheckFailed:
      return "the solution found did not replay";
  }
  return "";
}

std::string figures(double seconds, std::uint64_t states) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << seconds << " s, " << states << " states";
  return text.str();
}

// The stored line of the criterion, when it is a solution of the board.
std::optional<std::string> storedSolution(const GameState& puzzle, const std::string& path,
                                          OptimiseCriterion criterion) {
  GameState game = puzzle;
  const auto line = criterion == OptimiseCriterion::Moves ? SolutionCriterion::Moves : SolutionCriterion::Pushes;
  if (LoadStoredSolution(game, path, line) != 1) return std::nullopt;
  std::string letters(game.history.text());
  if (letters.empty() || !replaySolves(puzzle.board, letters)) return std::nullopt;
  return letters;
}

// Hands the solution to the solution file exactly as a solve in the game
// does: the letters played on the puzzle, then the update.
SolutionUpdate store(const GameState& puzzle, const std::string& path, const std::string& letters) {
  GameState game = puzzle;
  for (const char letter : letters) game.moveToward(letter);
  if (!game.isSolved()) return SolutionUpdate::WriteFailed;
  return UpdateSolutionFile(game, path);
}

std::string storeNote(SolutionUpdate update) {
  switch (update) {
    case SolutionUpdate::Created:
      return "solution file created";
    case SolutionUpdate::Rewritten:
      return "solution file rewritten";
    case SolutionUpdate::Unchanged:
      return "solution file unchanged";
    case SolutionUpdate::WriteFailed:
      break;
  }
  return "solution file could not be written";
}

class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool enabled, const std::string& name) : err_(err), enabled_(enabled), name_(name) {}
  void show(double seconds, std::uint64_t states) {
    err_ << "\r" << name_ << ": " << figures(seconds, states) << "\x1b[K" << std::flush;
    shown_ = true;
  }
  void clear() {
    if (shown_) err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }
  std::function<void(double, std::uint64_t)> callback() {
    if (!enabled_) return {};
    return [this](double seconds, std::uint64_t states) { show(seconds, states); };
  }

 private:
  std::ostream& err_;
  bool enabled_;
  std::string name_;
  bool shown_ = false;
};

// Solves (or optimises) one puzzle and prints its line; answers whether it
// counts as solved.
bool runPuzzle(const std::string& path, const Settings& settings, std::ostream& out, std::ostream& err,
               bool progress) {
  // A folder, pipe or device named as a puzzle is reported, not waited on.
  if (!isReadableFile(path)) {
    out << path << ": not solved (cannot be read)\n";
    return false;
  }
  GameState puzzle{};
  puzzle.reset();
  puzzle.readPuzzle(path);

  ProgressLine line(err, progress, path);
  SolveOptions options;
  options.seconds = settings.seconds;
  options.memoryBytes = settings.memoryMB << 20;
  options.threads = settings.threads;
  options.progress = line.callback();

  std::optional<std::string> given;
  if (settings.optimise) given = storedSolution(puzzle, path, *settings.optimise);
  SolveReport report;
  if (given) {
    report.verdict = Verdict::Solved;
    report.moves = *given;
  } else {
    report = SolvePuzzle(puzzle.board, options);
  }
  line.clear();
  if (report.verdict != Verdict::Solved) {
    out << path << ": not solved (" << reasonOf(report) << ")";
    if (report.verdict != Verdict::Illegal) out << ", " << figures(report.seconds, report.states);
    out << "\n";
    return false;
  }

  std::string letters = report.moves;
  std::string note;
  if (settings.optimise) {
    const auto start = std::chrono::steady_clock::now();
    OptimiseLimits limits;
    limits.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(settings.seconds));
    const OptimiseReport better = OptimiseSolution(puzzle.board, letters, *settings.optimise, limits);
    std::ostringstream text;
    text << " (optimised from " << letters.size() << " moves, " << countPushes(letters) << " pushes)";
    note = text.str();
    letters = better.moves;
    report.states += better.states;
    report.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  out << path << ": solved, " << letters.size() << " moves, " << countPushes(letters) << " pushes" << note
      << ", " << figures(report.seconds, report.states);
  bool ok = true;
  if (settings.store && letters.empty()) {
    // Every box home from the start: the game records a solve only after
    // the step that solves, so there is nothing to keep.
    out << ", nothing to store";
  } else if (settings.store && solutionPathFor(path).empty()) {
    // A name ending in "slt" would be its own solution file: the game keeps
    // no solutions for such a puzzle, and neither does this.
    out << ", no solution file for such a name";
  } else if (settings.store) {
    const SolutionUpdate update = store(puzzle, path, letters);
    out << ", " << storeNote(update);
    ok = update != SolutionUpdate::WriteFailed;
  }
  out << "\n";
  return ok;
}

}  // namespace

int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool progress) {
  Settings settings;
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << kUsage;
    return kAllSolved;
  }
  if (const auto problem = parse(arguments, settings)) {
    err << "kistrel-solve: " << *problem << "\n" << kUsage;
    return kBadUsage;
  }
  if (settings.threads == 0) {
    settings.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  }
  bool all = true;
  for (const std::string& path : settings.paths) {
    const std::vector<std::string> puzzles = puzzlesOf(path);
    if (puzzles.empty()) {
      out << path << ": no puzzle files\n";
      all = false;
    }
    for (const std::string& puzzle : puzzles) all = runPuzzle(puzzle, settings, out, err, progress) && all;
    out.flush();
  }
  return all ? kAllSolved : kSomeNotSolved;
}

}  // namespace kistrel::solver
