// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kistrel {

namespace {

// Content is written to the temporary file in pieces of this size at most,
// so that a long file costs no more memory than a short one.
constexpr std::size_t kWriteChunk = 64 * 1024;

// FNV-1a: a fixed, well-spread hash, the same in every run, so that each
// write of a target finds the temporary an earlier one left.
std::uint64_t nameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A file system that cannot flush (EINVAL) has nothing more to give; any
// other failure means the data may not be on the disk.
bool syncFile(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// An unnamed file is given its name through its entry under /proc; without
// /proc the temporary files are named from the start.
bool unnamedFilesCanBeLinked() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

std::string procPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

int openFolder(const std::string& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

std::string_view nameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string temporaryPathFor(const std::string& path) {
  const std::string_view name = nameOf(path);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nameHash(name)));
  return path.substr(0, path.size() - name.size()) + ".~" + hex;
}

void removeLeftoverTemporary(const std::string& path) { ::unlink(temporaryPathFor(path).c_str()); }

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
#ifdef O_TMPFILE
  if (unnamedFilesCanBeLinked()) {
    fd_ = ::open(folderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  }
#endif
  if (fd_ < 0) {
    // A file system without unnamed files: the temporary takes its short
    // name now, replacing one that a killed write left.
    const std::string temporary = temporaryPathFor(path_);
    ::unlink(temporary.c_str());
    fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    named_ = fd_ >= 0;
  }
  failed_ = fd_ < 0;
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      pending_(std::move(other.pending_)),
      fd_(other.fd_),
      named_(other.named_),
      flushed_(other.flushed_),
      failed_(other.failed_) {
  other.fd_ = -1;
  other.named_ = false;
  other.failed_ = true;
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (named_) ::unlink(temporaryPathFor(path_).c_str());
  named_ = false;
  failed_ = true;
}

bool FileReplacement::append(std::string_view bytes) {
  if (failed_) return false;
  pending_ += bytes;
  flushed_ = false;
  if (pending_.size() >= kWriteChunk && !finishWriting()) failed_ = true;
  return !failed_;
}

bool FileReplacement::finishWriting() {
  if (failed_) return false;
  if (!writeAll(fd_, pending_.data(), pending_.size())) {
    failed_ = true;
    return false;
  }
  pending_.clear();
  return true;
}

bool FileReplacement::flush() {
  if (!finishWriting()) return false;
  if (!flushed_ && !syncFile(fd_)) {
    failed_ = true;
    return false;
  }
  flushed_ = true;
  return true;
}

bool FileReplacement::linkAs(const std::string& name) {
  if (named_) return ::link(temporaryPathFor(path_).c_str(), name.c_str()) == 0;
  return ::linkat(AT_FDCWD, procPathOf(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool FileReplacement::takeName() {
  const std::string temporary = temporaryPathFor(path_);
  if (!named_) {
    // With nothing at the target's name, the content simply takes it.
    if (linkAs(path_)) {
      ::unlink(temporary.c_str());  // left by an earlier write that was killed
      return true;
    }
    if (errno != EEXIST) return false;
    ::unlink(temporary.c_str());
    if (!linkAs(temporary)) return false;
    named_ = true;
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) return false;
  named_ = false;
  return true;
}

bool FileReplacement::install(Flush flush) {
  const bool placed = (flush == Flush::Now ? this->flush() : finishWriting()) && takeName();
  discard();
  if (placed && flush == Flush::Now) flushFolder(folderOf(path_));
  return placed;
}

FileReplacement::Placed FileReplacement::installIfAbsent() {
  if (!finishWriting()) {
    discard();
    return Placed::Failed;
  }
  if (linkAs(path_)) {
    discard();
    return Placed::Done;
  }
  if (errno == EEXIST) return Placed::TargetExists;
  discard();
  return Placed::Failed;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  FileReplacement replacement(path);
  return replacement.append(bytes) && replacement.install();
}

bool flushFileSystem(const std::string& folder) {
  const int fd = openFolder(folder);
  if (fd < 0) return false;
  const bool flushed = ::syncfs(fd) == 0;
  ::close(fd);
  return flushed;
}

bool flushFolder(const std::string& folder) {
  const int fd = openFolder(folder);
  if (fd < 0) return false;
  const bool flushed = syncFile(fd);
  ::close(fd);
  return flushed;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace kistrel
