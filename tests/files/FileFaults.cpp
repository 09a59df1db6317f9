// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileFaults.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

namespace kistrel::test_support {

namespace {

// Makes unlink and fopen calls for chosen paths fail with a chosen errno, and passes the rest on
// to the system. A test records a path and an error in one of two maps; the linker routes the
// program's calls to the __wrap functions, which ask faultOf and reach the __real function when it
// returns 0. One mutex guards both maps, and entries stay in force until clearFileFaults.
struct Faults {
  std::mutex mutex;
  std::map<std::string, int> removals;
  std::map<std::string, int> openings;
};

// Built on the first call, so a wrapped call made while other static objects are still being
// constructed finds it ready.
Faults& faults() {
  static Faults all;
  return all;
}

// The error a call on `path` is to fail with, 0 for none.
int faultOf(std::map<std::string, int> Faults::*kind, const char* path) {
  Faults& all = faults();
  const std::lock_guard lock(all.mutex);
  // Paths match by exact spelling: a fault set for /a/p.slt does not catch /a/./p.slt.
  const auto found = (all.*kind).find(path);
  return found == (all.*kind).end() ? 0 : found->second;
}

}  // namespace

void failRemovalOf(const std::string& path, int error) {
  const std::lock_guard lock(faults().mutex);
  faults().removals[path] = error;
}

void failOpeningOf(const std::string& path, int error) {
  const std::lock_guard lock(faults().mutex);
  faults().openings[path] = error;
}

void clearFileFaults() {
  const std::lock_guard lock(faults().mutex);
  faults().removals.clear();
  faults().openings.clear();
}

}  // namespace kistrel::test_support

using kistrel::test_support::Faults;
using kistrel::test_support::faultOf;

extern "C" {
int __real_unlink(const char* path);
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_fopen64(const char* path, const char* mode);

int __wrap_unlink(const char* path) {
  if (const int error = faultOf(&Faults::removals, path)) {
    errno = error;
    return -1;
  }
  return __real_unlink(path);
}

static std::FILE* openUnlessFaulty(const char* path, const char* mode, std::FILE* (*open)(const char*, const char*)) {
  if (const int error = faultOf(&Faults::openings, path)) {
    errno = error;
    return nullptr;
  }
  return open(path, mode);
}

std::FILE* __wrap_fopen(const char* path, const char* mode) { return openUnlessFaulty(path, mode, __real_fopen); }
std::FILE* __wrap_fopen64(const char* path, const char* mode) { return openUnlessFaulty(path, mode, __real_fopen64); }
}
