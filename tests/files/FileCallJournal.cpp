// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileCallJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kistrel::test_support {

namespace {

// Built on first use, so a wrapped call made during static initialization already finds the list
// ready.
std::vector<FileCall>& journal() {
  static std::vector<FileCall> calls;
  return calls;
}

// Gives 0 when the path cannot be examined. A symbolic link yields the inode of its target.
ino_t inodeOf(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 ? status.st_ino : 0;
}

// The kernel keeps a link from each open descriptor to its path, which names a folder known here
// only by number. A failed read gives an empty string instead of throwing.
std::string canonicalPathOf(int fd) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
}

// Folders are noted by path but files by inode, which survives a rename: a file flushed as "a.tmp"
// and then renamed to "a" has the same inode in both entries.
void recordFlush(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  if (S_ISDIR(status.st_mode)) {
    journal().push_back({FileCall::Kind::FlushFolder, canonicalPathOf(fd)});
  } else {
    journal().push_back({FileCall::Kind::FlushFile, {}, status.st_ino});
  }
}

}  // namespace

const std::vector<FileCall>& fileCalls() { return journal(); }
void clearFileCalls() { journal().clear(); }

}  // namespace kistrel::test_support

using kistrel::test_support::FileCall;

extern "C" {
// The linker's wrap option sends calls of fsync to __wrap_fsync and binds __real_fsync to the
// library's own function; likewise for the others.
int __real_fsync(int fd);
int __real_syncfs(int fd);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int __real_unlink(const char* path);

// Noted before the call and whatever its result, while names and unlinks are noted only on
// success.
int __wrap_fsync(int fd) {
  kistrel::test_support::recordFlush(fd);
  return __real_fsync(fd);
}

int __wrap_syncfs(int fd) {
  kistrel::test_support::journal().push_back({FileCall::Kind::FlushAll, {}, 0});
  return __real_syncfs(fd);
}

int __wrap_rename(const char* from, const char* to) {
  // Must be read before the rename, after which the old name is gone.
  const ino_t inode = kistrel::test_support::inodeOf(from);
  const int result = __real_rename(from, to);
  if (result == 0) kistrel::test_support::journal().push_back({FileCall::Kind::Name, to, inode});
  return result;
}

int __wrap_link(const char* from, const char* to) {
  const int result = __real_link(from, to);
  if (result == 0) {
    kistrel::test_support::journal().push_back({FileCall::Kind::Name, to, kistrel::test_support::inodeOf(to)});
  }
  return result;
}

int __wrap_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  const int result = __real_linkat(fromFolder, from, toFolder, to, flags);
  if (result == 0) {
    kistrel::test_support::journal().push_back({FileCall::Kind::Name, to, kistrel::test_support::inodeOf(to)});
  }
  return result;
}

int __wrap_unlink(const char* path) {
  const int result = __real_unlink(path);
  if (result == 0) kistrel::test_support::journal().push_back({FileCall::Kind::Unlink, path});
  return result;
}
}
