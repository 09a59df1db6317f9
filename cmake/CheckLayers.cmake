# SPDX-License-Identifier: GPL-3.0-or-later
cmake_policy(SET CMP0057 NEW)
# Refuses an include that points upward or sideways between the program's
# layers. Run by the build (target kistrel_layers) with -DROOT=<source tree>;
# every library depends on it, so a wrong include stops the build.
#
# Each folder may include its own headers and those of the folders listed for
# it; a folder not listed here may include nothing of the program's.
set(allowed_core "core")
set(allowed_assist "core;assist")
set(allowed_solver "core;solver")
set(allowed_platform "platform")
set(allowed_resources "resources;platform")
set(allowed_display "display;core;assist;platform;resources")
set(allowed_shell "shell;display;core;assist;solver;platform;resources")
set(allowed_app "app;shell;display;core;assist;platform;resources;solver")

set(failures "")
foreach(layer core assist solver platform resources display shell app)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        string(APPEND failures "\n  ${where}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the program's layers:${failures}")
endif()
