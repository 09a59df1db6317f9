# SPDX-License-Identifier: GPL-3.0-or-later
# Plants one include at a time into a small tree of its own and runs the
# layer check (cmake/CheckLayers.cmake) on it: every wrong include must be
# refused with the file named, and every right one must pass.
# Run with -DCHECK=<CheckLayers.cmake> -DWORK=<a scratch folder>.

# Each case: the file, the include line, and whether the check refuses it.
set(cases
  "platform/qt/Planted.cpp|#include \"platform/headless/HeadlessPlatform.h\"|refused"
  "platform/headless/Planted.cpp|#include \"platform/qt/QtPlatform.h\"|refused"
  "platform/Planted.cpp|#include \"platform/qt/QtPlatform.h\"|refused"
  "core/Planted.cpp|#include <unistd.h>|refused"
  "core/Planted.h|#include <sys/stat.h>|refused"
  "core/Planted.cpp|#  include<fcntl.h>|refused"
  "assist/Planted.cpp|#include <pthread.h>|refused"
  "solver/Planted.cpp|#include <windows.h>|refused"
  "solver/Planted.cpp|#include \"unistd.h\"|refused"
  "core/Planted.cpp|#include \"shell/Program.h\"|refused"
  "assist/Planted.cpp|#include \"display/StatusBar.h\"|refused"
  "display/Planted.cpp|#include \"shell/View.h\"|refused"
  "display/Planted.cpp|#include \"resources/Resources.h\"|refused"
  "display/Planted.cpp|#include \"resources/DialogTemplates.h\"|passes"
  "resources/Planted.cpp|#include \"platform/Platform.h\"|refused"
  "app/Planted.cpp|#include \"platform/ProgressRun.h\"|refused"
  "app/Planted.cpp|#include \"platform/headless/HeadlessPlatform.h\"|refused"
  "app/Planted.cpp|#include \"display/StatusBar.h\"|refused"
  "core/FileReplacement.cpp|#include <unistd.h>|passes"
  "core/Planted.cpp|#include <filesystem>|passes"
  "core/Planted.cpp|#include \"core/Board.h\"|passes"
  "solver/Planted.cpp|#include <thread>|passes"
  "platform/qt/Planted.cpp|#include <sys/wait.h>|passes"
  "platform/qt/Planted.cpp|#include \"platform/Platform.h\"|passes"
  "platform/headless/Planted.cpp|#include \"platform/ViewPixels.h\"|passes"
  "resources/Planted.cpp|#include \"platform/UiTypes.h\"|passes"
  "shell/Planted.cpp|#include \"platform/Platform.h\"|passes"
  "app/Planted.cpp|#include \"platform/qt/QtPlatform.h\"|passes"
  "app/Planted.cpp|#include \"solver/Solver.h\"|passes"
  "app/Planted.cpp|#include \"resources/Version.h\"|passes"
  "app/Planted.cpp|#include \"resources/Resources.h\"|refused"
)

set(failures "")
set(number 0)
foreach(case IN LISTS cases)
  math(EXPR number "${number} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  set(tree "${WORK}/case_${number}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expected STREQUAL "refused")
    string(FIND "${errors}" "${file}: ${line}" named)
    if(result EQUAL 0 OR named EQUAL -1)
      string(APPEND failures "\n  not refused: ${file}: ${line}\n${errors}")
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "\n  refused: ${file}: ${line}\n${errors}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()

if(failures)
  message(FATAL_ERROR "The layer check judged planted includes wrongly:${failures}")
endif()
message(STATUS "${number} planted includes judged as expected")
