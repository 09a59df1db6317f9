// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SolveArguments.h"

#include <getopt.h>

#include <charconv>
#include <cstring>

namespace kistrel {

namespace {

using solver::OptimiseCriterion;

// Turns the words of a command line into settings to run, a request for help or the version, or
// the text of one mistake. ParseSolveArguments lets getopt_long walk a copy of the words against
// kOptions, hands recognised settings to apply and refusals to mistakeOf, and picks the outcome
// only once the scan is over. The option codes tie these parts together, so a new option needs a
// code, a table row, a case in apply and a line in this text. getopt_long keeps its position in
// process-wide variables, so two threads must not parse at once.
constexpr const char* kUsage =
    "usage: kistrel-solve [OPTION]... PATH...\n"
    "Solves box-pushing puzzles: each PATH is a puzzle file (.xsb) or a folder,\n"
    "whose puzzles are taken in the game's order. One line per puzzle tells\n"
    "whether it was solved, with its moves, pushes, seconds and positions.\n"
    "\n"
    "  --time-limit S   seconds for each puzzle, everything included (default 60)\n"
    "  --memory MB      memory for the searches of one puzzle (default 2048)\n"
    "  --threads N      searches run side by side (default: up to 4, one per core)\n"
    "  --fewest-pushes  prove the fewest pushes: one search without the macros\n"
    "                   that may skip them (slower on large puzzles)\n"
    "  --optimise C     shorten the stored solution, or a new one, by fewest\n"
    "                   moves or fewest pushes (C is moves or pushes)\n"
    "  --store          keep solutions in the solution file beside each puzzle,\n"
    "                   as a solve in the game does; Replay then shows them\n"
    "  --print-moves    the solution's letters after its result line\n"
    "  --format F       text (default) or tsv: tab-separated path, result, moves,\n"
    "                   pushes, seconds and states (and the letters with\n"
    "                   --print-moves), one line per puzzle\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "  --               what follows is a path, even when it begins with -\n"
    "\n"
    "Exit status: 0 every puzzle solved, 1 some puzzle not solved, 2 a wrong\n"
    "command line, 3 a puzzle or folder that cannot be read, a solution file\n"
    "that cannot be written or an output error. Reasons go to standard error.\n";

// Codes for long-only options start at 1000, above any character code, so mistakeOf can tell them
// from a short option's letter. Help and version take their letters as codes, which makes -h and
// --help arrive as the same answer.
enum Option : int {
  kTimeLimit = 1000,
  kMemory,
  kThreads,
  kOptimise,
  kStore,
  kFewestPushes,
  kPrintMoves,
  kFormat,
  kHelp = 'h',
  kVersion = 'V',
};

// Both spellings of optimise share one code, so apply needs a single case. The row of zeros ends
// the table for getopt_long, so new rows go before it.
constexpr option kOptions[] = {
    {"time-limit", required_argument, nullptr, kTimeLimit},
    {"memory", required_argument, nullptr, kMemory},
    {"threads", required_argument, nullptr, kThreads},
    {"optimise", required_argument, nullptr, kOptimise},
    {"optimize", required_argument, nullptr, kOptimise},
    {"store", no_argument, nullptr, kStore},
    {"fewest-pushes", no_argument, nullptr, kFewestPushes},
    {"print-moves", no_argument, nullptr, kPrintMoves},
    {"format", required_argument, nullptr, kFormat},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The whole text must be the number: "12x" stops at the x and fails, as do empty text, a leading
// space or plus sign, and a value too large for T.
template <typename T>
bool parseNumber(const char* text, T& value) {
  const char* last = text + std::strlen(text);
  const auto [end, error] = std::from_chars(text, last, value);
  return error == std::errc{} && end == last;
}

// Takes one option's value into the settings; a mistake's text otherwise.
std::optional<std::string> apply(int option, const char* value, SolveSettings& settings) {
  // For options without an argument `value` is null, so only cases whose table row says
  // required_argument may read it. A refused value returns before its setting is touched; a
  // repeated option overwrites the earlier one.
  switch (option) {
    case kTimeLimit: {
      double seconds = 0;
      // from_chars also accepts "nan" and "inf": the negated comparison refuses the first, which
      // compares false with everything, and the upper bound the second.
      if (!parseNumber(value, seconds) || !(seconds > 0) || seconds > 1e7) {
        return "--time-limit needs a number of seconds above 0";
      }
      settings.seconds = seconds;
      return std::nullopt;
    }
    case kMemory: {
      std::size_t megabytes = 0;
      // SolveRun shifts this figure left by 20 to get bytes; the cap of 2^24 megabytes keeps the
      // result at 2^44 at most.
      if (!parseNumber(value, megabytes) || megabytes < 16 || megabytes > (std::size_t{1} << 24)) {
        return "--memory needs a whole number of megabytes, at least 16";
      }
      settings.memoryMB = megabytes;
      return std::nullopt;
    }
    case kThreads: {
      int threads = 0;
      // A typed 0 is refused because 0 in the settings stands for the default count.
      if (!parseNumber(value, threads) || threads < 1 || threads > 64) return "--threads needs a whole number from 1 to 64";
      settings.threads = threads;
      return std::nullopt;
    }
    case kOptimise:
      if (std::strcmp(value, "moves") == 0) {
        settings.optimise = OptimiseCriterion::Moves;
      } else if (std::strcmp(value, "pushes") == 0) {
        settings.optimise = OptimiseCriterion::Pushes;
      } else {
        return "--optimise needs moves or pushes";
      }
      return std::nullopt;
    case kFormat:
      if (std::strcmp(value, "text") == 0) {
        settings.format = ResultFormat::Text;
      } else if (std::strcmp(value, "tsv") == 0) {
        settings.format = ResultFormat::Tsv;
      } else {
        return "--format needs text or tsv";
      }
      return std::nullopt;
    case kStore:
      settings.store = true;
      return std::nullopt;
    case kFewestPushes:
      settings.fewestPushes = true;
      return std::nullopt;
    case kPrintMoves:
      settings.printMoves = true;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The words for what getopt_long refused: `word` is the argument it was
// reading, `optionCode` the option it took it for (0 for no known one).
std::string mistakeOf(int answer, int optionCode, const char* word) {
  const std::string text = word;
  if (answer == ':') return text + " needs a value";
  // A known long option given "=value" that it does not take.
  if (optionCode >= kTimeLimit) return text.substr(0, text.find('=')) + " takes no value";
  // In a cluster such as -xh getopt has not yet moved past the word, so `word` may be the one
  // before; the letter comes from the code instead.
  if (optionCode > 0) return "unknown option -" + std::string(1, static_cast<char>(optionCode));
  return "unknown option " + text;
}

}  // namespace

const char* SolveUsage() { return kUsage; }

ParsedArguments ParseSolveArguments(const std::vector<std::string>& arguments) {
  ParsedArguments parsed;
  // getopt_long permutes what it is given: it works on copies.
  std::vector<std::string> words{"kistrel-solve"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // The closing null mirrors main's argv and is not counted in argc. The pointers lead into
  // `words`, which must not grow or shrink from here on.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  opterr = 0;   // mistakes are worded here, not by getopt
  optind = 0;   // a fresh scan, however often the command runs in one process
  bool help = false, version = false;
  std::optional<std::string> mistake;
  while (true) {
    // The leading ':' tells a missing value from an unknown option.
    const int option = getopt_long(argc, argv.data(), ":hV", kOptions, nullptr);
    if (option == -1) break;
    if (option == kHelp) {
      help = true;
    } else if (option == kVersion) {
      version = true;
    } else if (option == '?' || option == ':') {
      // Only the first mistake is kept, and the scan goes on, so that a later --help is still
      // seen.
      if (!mistake) mistake = mistakeOf(option, optopt, argv[optind - 1]);
    } else if (auto problem = apply(option, optarg, parsed.settings); problem && !mistake) {
      mistake = std::move(problem);
    }
  }
  // By now the paths have been moved behind the options: "a --store b" has become "--store a b",
  // with optind at a.
  for (int i = optind; i < argc; ++i) parsed.settings.paths.emplace_back(argv[i]);
  if (help) {
    parsed.kind = ParsedArguments::Kind::Help;
  } else if (version) {
    parsed.kind = ParsedArguments::Kind::Version;
  } else if (mistake || parsed.settings.paths.empty()) {
    parsed.kind = ParsedArguments::Kind::Mistake;
    // Without a recorded mistake this branch is reached only because no path was left.
    parsed.mistake = mistake.value_or("no puzzle given");
  }
  return parsed;
}

}  // namespace kistrel
