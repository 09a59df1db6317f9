# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the files the program looks up in its own folder from SOURCE_DIR to
# TARGET_DIR, each only when present and changed.
include(${CMAKE_CURRENT_LIST_DIR}/RuntimeFiles.cmake)
file(MAKE_DIRECTORY ${TARGET_DIR})
foreach(name ${KISTREL_RUNTIME_FILES})
  if(EXISTS ${SOURCE_DIR}/${name})
    file(COPY_FILE ${SOURCE_DIR}/${name} ${TARGET_DIR}/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()
