// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The file calls that decide what survives a power cut, as the program makes
// them: this test executable is linked with the linker's --wrap for fsync,
// syncfs, rename, link, linkat and unlink, so every such call of the
// program's code passes through FileCallJournal.cpp on its way to the system.
namespace kistrel::test_support {

struct FileCall {
  enum class Kind {
    FlushFile,    // fsync of a file: `inode`
    FlushFolder,  // fsync of a folder: `path`, the folder's canonical path
    FlushAll,     // syncfs: every file of that file system
    Name,         // rename or link that gives the file `inode` the name `path`
    Unlink,       // a name `path` removed
  };
  Kind kind;
  std::string path;
  ino_t inode = 0;
};

// Every call since the last clear, in order.
const std::vector<FileCall>& fileCalls();
void clearFileCalls();

}  // namespace kistrel::test_support
