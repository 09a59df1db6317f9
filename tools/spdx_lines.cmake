# SPDX-License-Identifier: GPL-3.0-or-later
# The licence line at the top of every source, header, script, CMake file and
# generator of the tree.
#
#   cmake -DROOT=<tree> -DMODE=add -P tools/spdx_lines.cmake
#       puts the line into each such file that lacks it: as the first line,
#       or as the second after a "#!" line
#   cmake -DROOT=<tree> -DMODE=check -P tools/spdx_lines.cmake
#       names each such file that lacks it and fails when there is one
#
# The files are those git tracks (every file of the tree outside a git work
# tree). Data needs no line: puzzles, pictures, sounds, fuzz seeds and the
# tables generated into a folder called "generated"; the package's copyright
# file covers them.
cmake_minimum_required(VERSION 3.25)

set(licence "SPDX-License-Identifier: GPL-3.0-or-later")

if(NOT ROOT OR NOT MODE MATCHES "^(add|check)$")
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DMODE=add|check -P spdx_lines.cmake")
endif()

execute_process(COMMAND git -C "${ROOT}" ls-files RESULT_VARIABLE failed OUTPUT_VARIABLE listed ERROR_QUIET)
if(failed)
  file(GLOB_RECURSE listed LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
  list(FILTER listed EXCLUDE REGEX "^(build|build-[^/]*)/")
else()
  string(REPLACE "\n" ";" listed "${listed}")
endif()

# The comment form of the file's language, or nothing for a file that needs
# no line.
function(comment_for out path)
  set(${out} "" PARENT_SCOPE)
  if(path MATCHES "(^|/)generated/" OR NOT EXISTS "${ROOT}/${path}" OR IS_DIRECTORY "${ROOT}/${path}")
    return()
  endif()
  if(path MATCHES "\\.(cpp|h)$")
    set(${out} "// ${licence}" PARENT_SCOPE)
  elseif(path MATCHES "\\.(py|sh|cmake)$" OR path MATCHES "(^|/)CMakeLists\\.txt$")
    set(${out} "# ${licence}" PARENT_SCOPE)
  else()
    # A script of any name: it starts with "#!".
    file(READ "${ROOT}/${path}" start LIMIT 2)
    if(start MATCHES "^#!")
      set(${out} "# ${licence}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(missing "")
foreach(path IN LISTS listed)
  comment_for(line "${path}")
  if(line STREQUAL "")
    continue()
  endif()
  file(READ "${ROOT}/${path}" text)
  # After a "#!" line the licence is the second line, otherwise the first.
  set(head "")
  set(body "${text}")
  if(text MATCHES "^#!")
    string(FIND "${text}" "\n" end)
    if(end LESS 0)
      set(head "${text}\n")
      set(body "")
    else()
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" 0 ${end} head)
      string(SUBSTRING "${text}" ${end} -1 body)
    endif()
  endif()
  string(FIND "${body}" "${line}\n" at)
  if(at EQUAL 0)
    continue()
  endif()
  if(MODE STREQUAL "add")
    file(WRITE "${ROOT}/${path}" "${head}${line}\n${body}")
  else()
    list(APPEND missing "${path}")
  endif()
endforeach()

if(missing)
  list(JOIN missing "\n  " names)
  message(FATAL_ERROR "These files lack the line \"${licence}\" at their top:\n  ${names}")
endif()
