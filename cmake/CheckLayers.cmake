# SPDX-License-Identifier: GPL-3.0-or-later
cmake_policy(SET CMP0057 NEW)
# Refuses an include that points upward or sideways between the program's
# layers, one backend's header in the other backend, and system headers in
# the layers that use the standard library only. Run by the build (target
# kistrel_layers) with -DROOT=<source tree>; every library depends on it, so a
# wrong include stops the build. tests/layers plants wrong includes in a tree
# of its own and checks that each is refused.
#
# A file's layer is its top folder, except that the two backends below
# platform/ are layers of their own. Each layer may include its own headers
# and those listed for it (a layer, or one header of a layer); a folder not
# listed here may include nothing of the program's:
#
#   layer               may include
#   core                core
#   assist              core
#   solver              core
#   platform            platform (its own std-only part: the role interfaces
#                       and the rules both backends share)
#   platform/headless   platform
#   platform/qt         platform (and Qt)
#   resources           the platform's value types UiTypes, Image and Bmp
#   display             core, assist, the dialog templates of resources,
#                       platform
#   shell               core, assist, solver, display, resources, platform
#   app                 shell, platform/qt; solver, core, assist, and the
#                       program's version from resources
#
# core, assist and solver include no system header either: only the C++
# standard library's own headers, with one exception, the file replacement
# routine (core/FileReplacement.cpp), which needs the system's file calls.
set(layers core assist solver platform platform/headless platform/qt resources display shell app)
set(allowed_core "core")
set(allowed_assist "core;assist")
set(allowed_solver "core;solver")
set(allowed_platform "platform")
set(allowed_platform/headless "platform;platform/headless")
set(allowed_platform/qt "platform;platform/qt")
set(allowed_resources "resources;platform/UiTypes.h;platform/Image.h;platform/Bmp.h")
set(allowed_display "display;core;assist;resources/DialogTemplates.h;platform")
set(allowed_shell "shell;display;core;assist;solver;resources;platform")
set(allowed_app "app;shell;platform/qt;solver;core;assist;resources/Version.h")

set(std_only_layers core assist solver)
set(system_calls_allowed "core/FileReplacement.cpp")

# The headers of the C++ standard library (C++23 and before).
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp
  csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
  execution expected filesystem flat_map flat_set format forward_list fstream functional future generator
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map mdspan memory
  memory_resource mutex new numbers numeric optional ostream print queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span spanstream sstream stack stacktrace
  stdexcept stdfloat stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

# The layer a path of the program belongs to (a source file relative to the
# tree, or an include's path): its top folder, or the backend below platform/;
# empty for a path outside the program's folders (a system header).
function(layer_of path out)
  set(layer "")
  if(path MATCHES "^platform/(headless|qt)/")
    set(layer "platform/${CMAKE_MATCH_1}")
  elseif(path MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(failures "")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
foreach(layer ${layers})
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(RELATIVE_PATH where "${ROOT}" "${source}")
    layer_of("${where}" own)
    # A file below a backend is checked with its backend, not with platform/.
    if(NOT own STREQUAL layer)
      continue()
    endif()
    file(STRINGS "${source}" includes REGEX "${include_line}")
    foreach(line ${includes})
      string(REGEX MATCH "${include_line}" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      layer_of("${header}" target)
      if(target)
        if(NOT target IN_LIST allowed_${layer} AND NOT header IN_LIST allowed_${layer})
          string(APPEND failures "\n  ${where}: ${line}")
        endif()
      elseif(layer IN_LIST std_only_layers AND NOT header IN_LIST standard_headers
             AND NOT where IN_LIST system_calls_allowed)
        string(APPEND failures "\n  ${where}: ${line} (a system header in a standard-library-only layer)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the program's layers:${failures}")
endif()
