// SPDX-License-Identifier: GPL-3.0-or-later
// Belongs to the program driver (ProgramDriver.cpp): notes the sound files the
// program asks the file system about. The tests run where no audio output
// exists, so nothing is ever heard; but Qt looks at a sound file (is it
// there, may it be read) before it finds that out, and that look names the
// path the program chose. Each path is noted once, as "sound: PATH".
//
// The two calls Qt makes for a file's facts are taken over here and handed
// on to the C library's own. Only the C library's headers for loading are
// included, so these definitions meet no other declaration of the names.
#include <dlfcn.h>

#include <mutex>
#include <set>
#include <string>
#include <string_view>

void noteLine(const std::string& line);  // ProgramDriver.cpp

namespace {

void noteSoundLookup(const char* path) {
  if (path == nullptr) return;
  const std::string_view name(path);
  if (!name.ends_with(".wav")) return;
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  {
    std::lock_guard lock(mutex);
    if (!seen.emplace(name).second) return;
  }
  noteLine("sound: " + std::string(name));
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* facts) {
  using Statx = int (*)(int, const char*, int, unsigned int, struct statx*);
  static const Statx real = next<Statx>("statx");
  noteSoundLookup(path);
  return real(folder, path, flags, mask, facts);
}

extern "C" int stat64(const char* path, struct stat64* facts) {
  using Stat64 = int (*)(const char*, struct stat64*);
  static const Stat64 real = next<Stat64>("stat64");
  noteSoundLookup(path);
  return real(path, facts);
}
