# Runs pravonel-headless on a malformed demo: it must stop with status 2 and
# one line naming the file, the line and what is wrong.
#   cmake -DRUNNER=... -DDEMO=bad.dem -DEXPECTED="bad.dem:5: ..." -P expect_malformed.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${RUNNER} --demo ${DEMO} --trace -
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "status ${status} instead of 2")
endif()
if(NOT err STREQUAL "pravonel-headless: ${DEMO}:${EXPECTED}\n")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a trace was written: ${out}")
endif()
