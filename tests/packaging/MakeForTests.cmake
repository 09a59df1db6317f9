# SPDX-License-Identifier: GPL-3.0-or-later
# Makes what the packaging tests look at, afresh in OUTPUT:
#   STEP=install  `cmake --install BUILD_DIR --prefix OUTPUT`
#   STEP=package  `cpack -G DEB` of BUILD_DIR, the package in OUTPUT
file(REMOVE_RECURSE "${OUTPUT}")
if(STEP STREQUAL "install")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${OUTPUT}"
                  RESULT_VARIABLE failed)
elseif(STEP STREQUAL "package")
  execute_process(COMMAND "${CPACK}" -G DEB -B "${OUTPUT}" --config "${BUILD_DIR}/CPackConfig.cmake"
                  WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE failed)
else()
  message(FATAL_ERROR "STEP is install or package")
endif()
if(failed)
  message(FATAL_ERROR "${STEP} failed: ${failed}")
endif()
