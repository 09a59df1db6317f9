// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kistrel {

// The one way the program writes a file. The new content goes to a temporary
// file in the target's folder, is flushed to the disk, and only then takes the
// target's name (a rename over whatever stood there), after which the folder
// itself is flushed. A process killed at any moment, or a power cut, thus
// leaves the target with its whole old content or its whole new one.
//
// The temporary file has no name at all where the file system allows it, so
// a killed write leaves nothing behind. Otherwise, and for the moment between
// taking a name and the rename, it is ".~" and 16 hexadecimal digits made
// from the target's name: short enough beside any name the folder can hold,
// and the same for every write of one target, so that a temporary left by a
// killed write is removed by the next write of that file.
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
  // The content takes the target's name, over whatever file stood there.
  // The temporary file is left for discard() to drop.
  bool takeName();
  void discard();

  std::string path_;
  std::string pending_;  // content not yet written to the temporary file
  int fd_ = -1;
  bool named_ = false;  // the temporary file has its short name
  bool flushed_ = false;
  bool failed_ = false;
};

// Writes a whole file as above; false when the new content could not be put
// in place, and the old one then stays.
bool replaceFile(const std::string& path, std::string_view bytes);

// The short name of the temporary file of a target, in the target's folder.
std::string temporaryPathFor(const std::string& path);
// Removes a temporary file that a killed write of the target left behind.
void removeLeftoverTemporary(const std::string& path);

// The name part of a path: what follows its last "/", the whole path when
// it has none.
std::string_view nameOf(std::string_view path);
// The folder part of a path, "." when it has none.
std::string folderOf(const std::string& path);
// Flushes every file written on the folder's file system to the disk, in one
// go for a whole batch of replacements.
bool flushFileSystem(const std::string& folder);
// Flushes the folder's own entries (names added, renamed or removed).
bool flushFolder(const std::string& folder);

// Deletes a file; a missing file is not an error worth reporting. Answers
// whether a file was removed.
bool removeFile(const std::string& path);

}  // namespace kistrel
