# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the tests labelled `threads` in the build at BUILD and fails unless
# the desktop contract suite's cases for BACKEND are among them.
execute_process(COMMAND ${CTEST} -N -L threads WORKING_DIRECTORY ${BUILD}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N -L threads failed:\n${listing}")
endif()
foreach(backend headless ${BACKEND})
  if(NOT listing MATCHES "Backends/Contract\\.[A-Za-z]+/${backend}")
    message(FATAL_ERROR "The contract suite's ${backend} cases are not labelled threads:\n${listing}")
  endif()
endforeach()
message(STATUS "threads-labelled tests include the contract suite (${BACKEND})")
