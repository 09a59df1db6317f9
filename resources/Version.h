// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's version and web page, set once in the top CMakeLists.txt
// (the project's version and home page) and shown by the About box and
// `kistrel --version`.
namespace kistrel::resources {

inline constexpr std::string_view kProgramVersion = KISTREL_VERSION;
inline constexpr std::string_view kProgramNameAndVersion = "Kistrel " KISTREL_VERSION;
inline constexpr std::string_view kWebPage = KISTREL_WEB_PAGE;

}  // namespace kistrel::resources
