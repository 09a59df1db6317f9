# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for SECONDS on a fresh copy of its seed corpus.
#   cmake -DFUZZER=path -DSEEDS=folder -DWORK=folder -DSECONDS=n -P RunFuzzer.cmake
# Fails when the target finds a crash, a leak or a sanitizer report; the
# input that caused it is left in WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seeds ${SEEDS}/*)
if(NOT seeds)
  message(FATAL_ERROR "No seed files in ${SEEDS}")
endif()
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
