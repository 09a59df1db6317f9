// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Paths.h"

namespace kistrel {

namespace {

// Content is written to the temporary file in pieces of this size at most,
// so that a long file costs no more memory than a short one.
constexpr std::size_t kWriteChunk = 64 * 1024;

// Linux follows at most 40 symbolic links in resolving one path.
constexpr int kMaxLinksFollowed = 40;

// Temporary names: the mark, the target's name hash, the process id and the
// count of its writes, in 16, 8 and 8 hexadecimal digits.
constexpr std::string_view kTemporaryMark = ".~";
constexpr std::size_t kHashDigits = 16;
constexpr std::size_t kProcessDigits = 8;
constexpr std::size_t kCountDigits = 8;
constexpr std::size_t kTemporaryNameLength = kTemporaryMark.size() + kHashDigits + kProcessDigits + kCountDigits;
// Names taken by another writer are passed over, up to this many.
constexpr int kNamingAttempts = 64;

// FNV-1a: a fixed, well-spread hash, the same in every run, so that each
// write of a target knows the temporaries that earlier ones left.
std::uint64_t nameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Every temporary name this process gives differs from the ones before it.
unsigned nextWriteCount() {
  static std::atomic<unsigned> count{0};
  return count.fetch_add(1, std::memory_order_relaxed);
}

// A process of another user answers that it may not be signalled: it runs.
bool processRuns(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// A name that begins as the target's temporaries do: whether its process
// is gone.
bool isLeftoverOfItsProcess(std::string_view name) {
  const std::string_view digits = name.substr(kTemporaryMark.size() + kHashDigits, kProcessDigits);
  unsigned long process = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  // This process's own temporaries belong to writes still going on.
  if (process == static_cast<unsigned long>(::getpid())) return false;
  return !processRuns(static_cast<pid_t>(process));
}

bool isTemporaryOf(std::string_view name, std::string_view start) {
  return name.size() == kTemporaryNameLength && name.starts_with(start);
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

std::string temporaryNameStart(std::string_view targetName) {
  char hex[kHashDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nameHash(targetName)));
  return std::string(kTemporaryMark) + hex;
}

std::string temporaryPathFor(const std::string& target, unsigned long processId, unsigned count) {
  const std::string_view name = nameOf(target);
  char writer[kProcessDigits + kCountDigits + 1];
  std::snprintf(writer, sizeof writer, "%08lx%08x", processId & 0xFFFFFFFFul, count);
  return target.substr(0, target.size() - name.size()) + temporaryNameStart(name) + writer;
}

bool isLeftoverTemporary(std::string_view name, std::string_view targetName) {
  return isTemporaryOf(name, temporaryNameStart(targetName)) && isLeftoverOfItsProcess(name);
}

void removeLeftoverTemporaries(const std::string& path) {
  const std::optional<std::string> target = writeTarget(path);
  if (!target) return;
  const std::string_view targetName = nameOf(*target);
  const std::string folderPart = target->substr(0, target->size() - targetName.size());
  const std::string start = temporaryNameStart(targetName);
  // Once per write: a folder of a hundred thousand puzzles takes some tens
  // of milliseconds, in which only names of the right length and beginning
  // cost more than a comparison.
  DIR* folder = ::opendir(folderOf(*target).c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (isTemporaryOf(name, start) && isLeftoverOfItsProcess(name)) ::unlink((folderPart + std::string(name)).c_str());
  }
  ::closedir(folder);
}

FolderLock::FolderLock(const std::string& folder) : fd_(openFolder(folder)) {
  if (fd_ < 0) return;
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderLock::~FolderLock() {
  // Closing the folder lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

std::optional<std::string> writeTarget(const std::string& path) {
  std::string current = path;
  // As many links as the system itself follows in one path.
  for (int links = 0; links <= kMaxLinksFollowed; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    // A link changed while it was read is read again.
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) >= target.size()) continue;
    target.resize(static_cast<std::size_t>(length));
    current = target.starts_with('/') ? target : current.substr(0, current.size() - nameOf(current).size()) + target;
  }
  return std::nullopt;
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  const std::optional<std::string> target = writeTarget(path_);
  if (!target) {
    failed_ = true;
    return;
  }
  target_ = *target;
#ifdef O_TMPFILE
  if (unnamedFilesCanBeLinked()) {
    fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  }
#endif
  // A file system without unnamed files: the temporary takes its name now.
  if (fd_ < 0) nameTemporary(true);
  failed_ = fd_ < 0;
}

bool FileReplacement::nameTemporary(bool create) {
  for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
    temporary_ = temporaryPathFor(target_, static_cast<unsigned long>(::getpid()), nextWriteCount());
    if (create) {
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      named_ = fd_ >= 0;
    } else {
      named_ = linkAs(temporary_);
    }
    // A name already taken is another writer's: the next one is tried.
    if (named_ || errno != EEXIST) return named_;
  }
  return false;
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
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
  if (named_) ::unlink(temporary_.c_str());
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
  if (named_) return ::link(temporary_.c_str(), name.c_str()) == 0;
  return ::linkat(AT_FDCWD, procPathOf(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool FileReplacement::takeName() {
  if (!named_) {
    // With nothing at the target's name, the content simply takes it.
    if (linkAs(target_)) return true;
    if (errno != EEXIST || !nameTemporary(false)) return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  named_ = false;
  return true;
}

bool FileReplacement::install(Flush flush) {
  const bool placed = (flush == Flush::Now ? this->flush() : finishWriting()) && takeName();
  discard();
  if (placed && flush == Flush::Now) {
    flushFolder(folderOf(target_));
    // A writer of one file clears what killed writes of it left; a writer
    // of many (Flush::ByCaller) clears them all from one listing.
    removeLeftoverTemporaries(target_);
  }
  return placed;
}

FileReplacement::Placed FileReplacement::installIfAbsent() {
  if (!finishWriting()) {
    discard();
    return Placed::Failed;
  }
  if (linkAs(target_)) {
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

Removal removeFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return Removal::Removed;
  if (errno == ENOENT || errno == ENOTDIR) return Removal::Absent;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return Removal::Absent;
  return Removal::Failed;
}

}  // namespace kistrel
