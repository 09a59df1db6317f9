// SPDX-License-Identifier: GPL-3.0-or-later
// The collection converter on 10,000 puzzles (100 for the smoke run)
// against csplit doing the same split, each into a fresh folder on the same
// disk and each until its files are on the disk (csplit followed by sync of
// the folder's file system). The ratio is the converter's median time over
// csplit's, both from this run.
// Goal: at most 1.2.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CollectionConverter.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInputName = "collection.txt";

std::string collectionOf(int puzzles) {
  std::string text = "A collection of puzzles\r\n\r\n";
  for (int i = 1; i <= puzzles; ++i) {
    text += "; " + std::to_string(i) + "\r\n";
    text += "  #####\r\n###   #\r\n#.@$  #\r\n### $.#\r\n#.##$ #\r\n# # . ##\r\n#$ *$$.#\r\n#   .  #\r\n########\r\n";
    text += "Title:Number " + std::to_string(i) + "\r\n\r\n";
  }
  return text;
}

// A folder holding only the collection; emptied again between runs.
class SplitFolder {
 public:
  SplitFolder(const fs::path& path, const fs::path& input) : path_(path) {
    fs::create_directories(path_);
    fs::copy_file(input, path_ / kInputName, fs::copy_options::overwrite_existing);
  }
  void empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) {
      if (entry.path().filename() != kInputName) fs::remove(entry.path());
    }
  }
  std::string input() const { return (path_ / kInputName).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double secondsOf(const std::chrono::steady_clock::time_point& since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ConverterAgainstCsplit(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("kistrel-bench-converter-" + std::to_string(::getpid()));
  fs::create_directories(root);
  {
    std::ofstream(root / kInputName, std::ios::binary) << collectionOf(static_cast<int>(state.range(0)));
  }
  const SplitFolder ours(root / "converter", root / kInputName);
  const SplitFolder theirs(root / "csplit", root / kInputName);
  const std::string csplit = "cd '" + theirs.path().string() + "' && csplit -s -f collection_ -b '%d.xsb' " +
                             kInputName + " '/^;/' '{*}' && sync -f .";

  // Each iteration runs both splits a few times in turn (KISTREL_BENCH_RUNS,
  // 5 unless set), so that a single iteration gives medians of its own.
  const char* runsText = std::getenv("KISTREL_BENCH_RUNS");
  const int kRunsPerIteration = std::max(1, runsText != nullptr ? std::atoi(runsText) : 5);
  std::vector<double> convertTimes;
  std::vector<double> csplitTimes;
  for (auto _ : state) {
    double iterationTime = 0;
    for (int run = 0; run < kRunsPerIteration; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const ConversionResult result = convertCollection(ours.input(), "Author", "Title");
      const double converted = secondsOf(start);
      if (result.puzzlesWritten != state.range(0)) state.SkipWithError("not every puzzle was written");
      iterationTime += converted;

      const auto split = std::chrono::steady_clock::now();
      if (std::system(csplit.c_str()) != 0) state.SkipWithError("csplit failed");
      convertTimes.push_back(converted);
      csplitTimes.push_back(secondsOf(split));

      ours.empty();
      theirs.empty();
    }
    state.SetIterationTime(iterationTime / kRunsPerIteration);
  }
  // Medians: the disk is shared with whatever else runs, and one slow
  // moment should not decide the ratio.
  const double convertMedian = medianOf(convertTimes);
  const double csplitMedian = medianOf(csplitTimes);
  state.counters["converter_ms"] = benchmark::Counter(1000 * convertMedian);
  state.counters["csplit_ms"] = benchmark::Counter(1000 * csplitMedian);
  state.counters["ratio"] = benchmark::Counter(csplitMedian > 0 ? convertMedian / csplitMedian : 0);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
BENCHMARK(BM_ConverterAgainstCsplit)->Arg(100)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kistrel
