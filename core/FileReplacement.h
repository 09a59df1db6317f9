// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kistrel {

// The one way the program writes a file. The new content goes to a temporary
// file in the target's folder, is flushed to the disk, and only then takes the
// target's name (a rename over whatever stood there), after which the folder
// itself is flushed. A process killed at any moment, or a power cut, thus
// leaves the target with its whole old content or its whole new one.
//
// A target that is a symbolic link is written through: the replacement
// happens beside the link's final target, which takes the new content, and
// the link stays as it was.
//
// The temporary file has no name at all where the file system allows it, so
// a killed write leaves nothing behind. Otherwise, and for the moment between
// taking a name and the rename, it has a name of its own (temporaryPathFor),
// unique to the writer, so that two processes writing one file at once never
// take each other's temporary; one that a killed write left is removed by
// the next write of that file.
class FileReplacement {
 public:
  // Who flushes the content and the folder.
  enum class Flush {
    Now,       // this replacement, before and after it takes the name
    ByCaller,  // a writer of many files that flushes them together
  };
  enum class Placed { Done, TargetExists, Failed };

  explicit FileReplacement(std::string path);
  // A replacement never installed is dropped: the target stays as it was and
  // its temporary file goes.
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  FileReplacement& operator=(FileReplacement&&) = delete;

  const std::string& path() const { return path_; }
  // The file that takes the new content: the path's final target when it is
  // a symbolic link, the path itself otherwise.
  const std::string& target() const { return target_; }

  // Adds bytes to the new content. False once anything has failed.
  bool append(std::string_view bytes);
  // The whole new content written to the temporary file but not flushed, for
  // a writer that flushes a batch at once (flushFileSystem).
  bool finishWriting();
  // The whole new content, written and flushed to the disk; the target is
  // not touched yet.
  bool flush();
  // Puts the new content in place of the target, replacing any file there.
  // With Flush::Now it flushes the content first (if flush() has not) and the
  // folder afterwards; with Flush::ByCaller the caller has flushed the
  // content (flushFileSystem) and flushes the folder after the batch. False
  // when it could not: the target then keeps what it had.
  bool install(Flush flush = Flush::Now);
  // Gives the content the target's name only when no file has it, so the
  // name appears with the whole content at once; nothing is flushed here
  // (Flush::ByCaller). TargetExists leaves everything as it was, for a later
  // install().
  Placed installIfAbsent();

 private:
  bool linkAs(const std::string& name);
  // Gives the temporary file a name of its own: a new file by that name in
  // the target's folder, or the unnamed one linked there.
  bool nameTemporary(bool create);
  // The content takes the target's name, over whatever file stood there.
  // The temporary file is left for discard() to drop.
  bool takeName();
  void discard();

  std::string path_;
  std::string target_;
  std::string temporary_;  // its name, once it has one
  std::string pending_;  // content not yet written to the temporary file
  int fd_ = -1;
  bool named_ = false;  // the temporary file has its name
  bool flushed_ = false;
  bool failed_ = false;
};

// Writes a whole file as above; false when the new content could not be put
// in place, and the old one then stays.
bool replaceFile(const std::string& path, std::string_view bytes);

// The file a write of `path` replaces: the final target of the chain of
// symbolic links that `path` may be, a link's relative target read from the
// link's folder; `path` itself when it is no link. Nothing for a chain that
// never ends.
std::optional<std::string> writeTarget(const std::string& path);

// The name a writer gives its temporary file for a target, in the target's
// folder: ".~", 16 hexadecimal digits made from the target's name, 8 of the
// writer's process id and 8 of a count of its writes. At 34 characters it
// fits beside any name a folder can hold, it differs between writers, and
// it tells which target and which process a temporary belongs to.
std::string temporaryPathFor(const std::string& target, unsigned long processId, unsigned count);
// What every temporary name of the target name begins with.
std::string temporaryNameStart(std::string_view targetName);
// Whether a name in a folder is a temporary file of the target name left by
// a write that was killed: its process no longer runs.
bool isLeftoverTemporary(std::string_view name, std::string_view targetName);
// Removes the temporary files that killed writes of the path's target left
// behind.
void removeLeftoverTemporaries(const std::string& path);

// An advisory lock on a folder, held while the object lives. A writer that
// reads a file, decides on what it holds and replaces it takes the lock of
// the file's folder from the read to the replacement, and so does every
// other writer of that file: none comes between another's read and
// replacement, in this process or another. The lock is taken on the folder
// itself, so no lock file is left behind. held() is false when the folder
// could not be locked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Flushes every file written on the folder's file system to the disk, in one
// go for a whole batch of replacements.
bool flushFileSystem(const std::string& folder);
// Flushes the folder's own entries (names added, renamed or removed).
bool flushFolder(const std::string& folder);

enum class Removal {
  Removed,
  Absent,  // no file had the name (a folder there is no file either)
  Failed,  // a file has the name still: it may not be removed
};
// Deletes a file.
Removal removeFile(const std::string& path);

}  // namespace kistrel
