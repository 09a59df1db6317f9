#pragma once

#include <string_view>

// The program's version, set once in the top CMakeLists.txt (the project's
// version) and shown by the About box and `kistrel --version`.
namespace kistrel::resources {

inline constexpr std::string_view kProgramVersion = KISTREL_VERSION;
inline constexpr std::string_view kProgramNameAndVersion = "Kistrel " KISTREL_VERSION;

}  // namespace kistrel::resources
