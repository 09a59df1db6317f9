# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time, after the variables set beside it in
# packaging/CMakeLists.txt: writes the program folder's installation.ini, the
# menu entry and the manual page with the installed paths, then, for an
# install straight onto this machine (no DESTDIR, as a package build uses),
# refreshes the desktop's file type and menu databases so that .xsb files
# open in the game at once.

# A path under the install prefix, as the installed files will see it.
function(kistrel_installed out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# The program's path as the Exec key takes it: quoted when it holds more than
# plain characters, with the characters the quotes do not protect escaped,
# then escaped once more as the key's string value wants.
function(kistrel_desktop_exec out path)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\\\\\" path "${path}")
  string(REPLACE "\"" "\\\\\"" path "${path}")
  string(REPLACE "`" "\\\\`" path "${path}")
  string(REPLACE "$" "\\\\$" path "${path}")
  string(REPLACE "%" "%%" path "${path}")
  set(${out} "\"${path}\"" PARENT_SCOPE)
endfunction()

# Each install target (DESTDIR and prefix) writes its own copies, so that an
# install and a package build may run side by side.
string(SHA1 target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(SUBSTRING "${target}" 0 12 target)
set(KISTREL_STAGING_DIR "${KISTREL_STAGING_DIR}/${target}")

kistrel_installed(program_dir "${KISTREL_INSTALL_PROGRAMDIR}")
kistrel_installed(games_dir "${KISTREL_INSTALL_GAMESDIR}")
kistrel_installed(puzzle_dir "${KISTREL_INSTALL_PUZZLEDIR}")
kistrel_installed(data_dir "${KISTREL_INSTALL_DATADIR}")
kistrel_installed(man_dir "${KISTREL_INSTALL_MANDIR}")

# Only an install puts installation.ini beside the executable: a copy run
# where it was built is not installed, whatever folder it is in. Its
# path is relative, so that the installed tree works wherever it is unpacked.
file(RELATIVE_PATH KISTREL_PUZZLES_FROM_PROGRAM_DIR "${program_dir}" "${puzzle_dir}")
configure_file("${KISTREL_SOURCE_DIR}/installation.ini.in" "${KISTREL_STAGING_DIR}/installation.ini" @ONLY)
file(INSTALL DESTINATION "${program_dir}" TYPE FILE FILES "${KISTREL_STAGING_DIR}/installation.ini")

kistrel_desktop_exec(KISTREL_GAME_EXEC "${games_dir}/kistrel")
configure_file("${KISTREL_SOURCE_DIR}/kistrel.desktop.in" "${KISTREL_STAGING_DIR}/${KISTREL_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE FILES "${KISTREL_STAGING_DIR}/${KISTREL_APP_ID}.desktop")

# In the manual page a backslash starts an escape.
string(REPLACE "\\" "\\e" KISTREL_MAN_PROGRAM_DIR "${program_dir}")
string(REPLACE "\\" "\\e" KISTREL_MAN_GAMES_DIR "${games_dir}")
string(REPLACE "\\" "\\e" KISTREL_MAN_PUZZLE_DIR "${puzzle_dir}")
# The manual pages, compressed as the manual's readers expect, without the
# time of compression (so the same source gives the same file).
foreach(page kistrel.6 kistrel-solve.1)
  string(REGEX MATCH "[0-9]$" section "${page}")
  configure_file("${KISTREL_SOURCE_DIR}/${page}.in" "${KISTREL_STAGING_DIR}/${page}" @ONLY)
  execute_process(COMMAND gzip -9nf "${KISTREL_STAGING_DIR}/${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${page} failed")
  endif()
  file(INSTALL DESTINATION "${man_dir}/man${section}" TYPE FILE FILES "${KISTREL_STAGING_DIR}/${page}.gz")
endforeach()

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(KISTREL_UPDATE_MIME update-mime-database)
  find_program(KISTREL_UPDATE_DESKTOP update-desktop-database)
  if(KISTREL_UPDATE_MIME)
    execute_process(COMMAND "${KISTREL_UPDATE_MIME}" "${data_dir}/mime" OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(KISTREL_UPDATE_DESKTOP)
    execute_process(COMMAND "${KISTREL_UPDATE_DESKTOP}" "${data_dir}/applications" OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
