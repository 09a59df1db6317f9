// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Faults of the file system that a test cannot make otherwise (running as
// root, or without a second user): this test executable is linked with the
// linker's --wrap for unlink, fopen and fopen64, so that the program's own
// calls for a chosen path fail as the system fails them.
namespace kistrel::test_support {

// Removing the file at `path` fails with `error` (EPERM: an immutable file,
// or another user's file in a folder only its owners may remove from).
void failRemovalOf(const std::string& path, int error);
// Opening the file at `path` for reading fails with `error` (EACCES: a file
// the user may not read).
void failOpeningOf(const std::string& path, int error);
void clearFileFaults();

}  // namespace kistrel::test_support
