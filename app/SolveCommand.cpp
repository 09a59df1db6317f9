// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SolveCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>

#include "app/SolveArguments.h"
#include "assist/SolutionFile.h"
#include "core/FolderListing.h"
#include "core/GameState.h"
#include "core/PuzzleFile.h"
#include "resources/Version.h"
#include "solver/Optimiser.h"
#include "solver/Solution.h"
#include "solver/Solver.h"

namespace kistrel {

namespace {

using solver::Clock;
using solver::countPushes;
using solver::deadlineAfter;
using solver::DefaultThreads;
using solver::OptimiseCriterion;
using solver::OptimiseLimits;
using solver::OptimiseReport;
using solver::OptimiseSolution;
using solver::replaySolves;
using solver::SolveOptions;
using solver::SolvePuzzle;
using solver::SolveReport;
using solver::Verdict;

// Why a path cannot be read as a puzzle, in the system's words; nothing when
// it is a plain file that opens. A pipe or a device is never waited on.
std::optional<std::string> whyNoPuzzle(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return "not a puzzle file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

bool isFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Why a folder cannot be listed; nothing when it can.
std::optional<std::string> whyNoListing(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return std::nullopt;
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
    case Verdict::Cancelled:
      return "cancelled";
  }
  return "";
}

// The result column of the tab-separated format: one word each.
std::string resultWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Solved:
      return "solved";
    case Verdict::NoSolution:
      return "no-solution";
    case Verdict::TimeLimit:
      return "time-limit";
    case Verdict::MemoryLimit:
      return "memory-limit";
    case Verdict::Illegal:
      return "illegal";
    case Verdict::TooLong:
      return "too-long";
    case Verdict::CheckFailed:
      return "check-failed";
    case Verdict::Cancelled:
      return "cancelled";
  }
  return "";
}

// A field of the tab-separated format: a tab, line end or backslash in a
// path is written as \t, \n, \r or \\ so that every record stays one line.
std::string tsvField(const std::string& text) {
  std::string field;
  for (const char c : text) {
    switch (c) {
      case '\t': field += "\\t"; break;
      case '\n': field += "\\n"; break;
      case '\r': field += "\\r"; break;
      case '\\': field += "\\\\"; break;
      default: field += c;
    }
  }
  return field;
}

std::string fixed(double value, int digits) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(digits) << value;
  return text.str();
}

std::string figures(double seconds, std::uint64_t states) {
  return fixed(seconds, 2) + " s, " + std::to_string(states) + " states";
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

// Writes the text to standard output and flushes it; false, with the
// system's reason on standard error, when it could not be written (a full
// disk, a closed pipe).
bool writeOut(std::ostream& out, std::ostream& err, const std::string& text) {
  errno = 0;
  out << text << std::flush;
  if (out) return true;
  const int error = errno;
  err << "kistrel-solve: standard output: " << (error != 0 ? std::strerror(error) : "write error") << "\n"
      << std::flush;
  return false;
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

// What became of one puzzle, for its result line.
struct PuzzleResult {
  std::string path;
  SolveReport report;  // with the letters given back at the end: found, optimised or stored
  std::optional<std::pair<std::size_t, int>> optimisedFrom;  // moves and pushes before the optimiser
  std::string storeNote;  // text format only
  bool storeFailed = false;
};

// The run of a whole command: puzzle after puzzle, each line written and
// flushed as soon as it is known, so that a pipe or a watching person sees
// it at once. A failed write ends the run.
class SolveRun {
 public:
  SolveRun(const SolveSettings& settings, std::ostream& out, std::ostream& err, bool progress)
      : settings_(settings), out_(out), err_(err), progress_(progress) {}

  int run() {
    for (const std::string& path : settings_.paths) {
      if (isFolder(path)) {
        runFolder(path);
      } else {
        runPuzzle(path);
      }
      if (outputFailed_) return kFileError;
    }
    return fileError_ ? kFileError : allSolved_ ? kAllSolved : kSomeNotSolved;
  }

 private:
  // A folder's puzzle files in the order the game's own Next steps through
  // them.
  void runFolder(const std::string& folder) {
    if (const auto reason = whyNoListing(folder)) {
      complain(folder, *reason);
      fileError_ = true;
      return;
    }
    const std::vector<std::string> names = listFolder(folder, "*.xsb");
    if (names.empty()) {
      complain(folder, "no puzzle files");
      allSolved_ = false;
    }
    for (const std::string& name : names) {
      runPuzzle((std::filesystem::path(folder) / name).string());
      if (outputFailed_) return;
    }
  }

  void runPuzzle(const std::string& path) {
    if (const auto reason = whyNoPuzzle(path)) {
      complain(path, *reason);
      fileError_ = true;
      return;
    }
    const PuzzleResult result = solve(path);
    allSolved_ = allSolved_ && result.report.verdict == Verdict::Solved;
    if (result.storeFailed) {
      complain(solutionPathFor(path), "the solution file could not be written");
      fileError_ = true;
    }
    write(settings_.format == ResultFormat::Tsv ? tsvLine(result) : textLines(result));
  }

  PuzzleResult solve(const std::string& path) {
    // One deadline for everything done for the puzzle: search, optimiser
    // and the replays that check their results.
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = deadlineAfter(start, settings_.seconds);
    GameState puzzle{};
    puzzle.reset();
    puzzle.readPuzzle(path);

    PuzzleResult result;
    result.path = path;
    ProgressLine line(err_, progress_, path);
    SolveOptions options;
    options.deadline = deadline;
    options.memoryBytes = settings_.memoryMB << 20;
    options.threads = threads();
    options.fewestPushes = settings_.fewestPushes;
    options.progress = line.callback();

    SolveReport& report = result.report;
    const std::optional<std::string> given =
        settings_.optimise ? storedSolution(puzzle, path, *settings_.optimise) : std::nullopt;
    if (given) {
      report.verdict = Verdict::Solved;
      report.moves = *given;
    } else {
      report = SolvePuzzle(puzzle.board, options);
    }
    line.clear();
    if (report.verdict == Verdict::Solved && settings_.optimise) {
      OptimiseLimits limits;
      limits.deadline = deadline;
      const OptimiseReport better = OptimiseSolution(puzzle.board, report.moves, *settings_.optimise, limits);
      result.optimisedFrom = {{report.moves.size(), countPushes(report.moves)}};
      report.fewestPushes = report.fewestPushes && countPushes(better.moves) == countPushes(report.moves);
      report.moves = better.moves;
      report.states += better.states;
    }
    if (report.verdict == Verdict::Solved) {
      report.moveCount = static_cast<int>(report.moves.size());
      report.pushCount = countPushes(report.moves);
      if (settings_.store) keep(puzzle, result);
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
  }

  void keep(const GameState& puzzle, PuzzleResult& result) {
    if (result.report.moves.empty()) {
      // Every box home from the start: the game records a solve only after
      // the step that solves, so there is nothing to keep.
      result.storeNote = "nothing to store";
    } else if (solutionPathFor(result.path).empty()) {
      // A name ending in "slt" would be its own solution file, and one
      // without a three-character extension would share one with others:
      // the game keeps no solutions for such a puzzle, and neither does this.
      result.storeNote = "no solution file for such a name";
    } else {
      const SolutionUpdate update = store(puzzle, result.path, result.report.moves);
      result.storeNote = storeNote(update);
      result.storeFailed = update == SolutionUpdate::WriteFailed;
    }
  }

  std::string textLines(const PuzzleResult& result) const {
    const SolveReport& report = result.report;
    std::string text = result.path;
    if (report.verdict != Verdict::Solved) {
      text += ": not solved (" + reasonOf(report) + ")";
      if (report.verdict != Verdict::Illegal) text += ", " + figures(report.seconds, report.states);
      return text + "\n";
    }
    text += ": solved, " + std::to_string(report.moveCount) + " moves, " + std::to_string(report.pushCount) + " pushes";
    if (report.fewestPushes) text += " (fewest pushes)";
    if (result.optimisedFrom) {
      text += " (optimised from " + std::to_string(result.optimisedFrom->first) + " moves, " +
              std::to_string(result.optimisedFrom->second) + " pushes)";
    }
    text += ", " + figures(report.seconds, report.states);
    if (!result.storeNote.empty()) text += ", " + result.storeNote;
    text += "\n";
    if (settings_.printMoves) text += report.moves + "\n";
    return text;
  }

  std::string tsvLine(const PuzzleResult& result) const {
    const SolveReport& report = result.report;
    const bool solved = report.verdict == Verdict::Solved;
    std::string line = tsvField(result.path) + "\t" + resultWord(report.verdict) + "\t";
    line += (solved ? std::to_string(report.moveCount) : "") + "\t";
    line += (solved ? std::to_string(report.pushCount) : "") + "\t";
    line += fixed(report.seconds, 3) + "\t" + std::to_string(report.states);
    if (settings_.printMoves) line += "\t" + (solved ? report.moves : "");
    return line + "\n";
  }

  int threads() const { return settings_.threads > 0 ? settings_.threads : DefaultThreads(); }

  void complain(const std::string& path, const std::string& reason) {
    err_ << "kistrel-solve: " << path << ": " << reason << "\n" << std::flush;
  }

  void write(const std::string& text) { outputFailed_ = outputFailed_ || !writeOut(out_, err_, text); }

  const SolveSettings& settings_;
  std::ostream& out_;
  std::ostream& err_;
  bool progress_;
  bool allSolved_ = true;
  bool fileError_ = false;
  bool outputFailed_ = false;
};

}  // namespace

int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool progress) {
  const ParsedArguments parsed = ParseSolveArguments(arguments);
  switch (parsed.kind) {
    case ParsedArguments::Kind::Help:
      return writeOut(out, err, SolveUsage()) ? kAllSolved : kFileError;
    case ParsedArguments::Kind::Version:
      return writeOut(out, err, "kistrel-solve (Kistrel) " + std::string(resources::kProgramVersion) + "\n")
                 ? kAllSolved
                 : kFileError;
    case ParsedArguments::Kind::Mistake:
      err << "kistrel-solve: " << parsed.mistake << "\n" << SolveUsage();
      return kBadUsage;
    case ParsedArguments::Kind::Run:
      break;
  }
  return SolveRun(parsed.settings, out, err, progress).run();
}

}  // namespace kistrel
