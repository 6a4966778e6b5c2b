# A committed demo shared as a link by the game (`pravonel --share`) and the
# link replayed by pravonel-headless: the trace must be the committed one.
#   cmake -DGAME=... -DRUNNER=... -DDEMO=x.dem -DEXPECTED=x.trace -DOUT=dir -P replay_link.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${DEMO} run_lines REGEX "^# run:")
set(run_args "")
if(run_lines)
  list(GET run_lines 0 run_line)
  string(REGEX REPLACE "^# run:[ ]*" "" run_line "${run_line}")
  separate_arguments(run_args UNIX_COMMAND "${run_line}")
endif()
get_filename_component(name ${DEMO} NAME_WE)
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND ${GAME} --share ${DEMO}
                RESULT_VARIABLE status OUTPUT_VARIABLE link ERROR_VARIABLE errors
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "${name}: pravonel --share: status ${status}: ${errors}")
endif()
if(NOT link MATCHES "^http://127\\.0\\.0\\.1:8640/#r1\\.[A-Za-z0-9_-]+$")
  message(FATAL_ERROR "${name}: not a link under the default base: ${link}")
endif()
string(LENGTH "${link}" length)
message(STATUS "${name}: a link of ${length} characters")

execute_process(COMMAND ${RUNNER} --demo ${link} ${run_args} --trace ${OUT}/${name}.link.trace
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: the link's replay ended with status ${status}: ${errors}")
endif()
file(READ ${EXPECTED} want)
file(READ ${OUT}/${name}.link.trace got)
if(NOT want STREQUAL got)
  message(FATAL_ERROR "${name}: the link's trace is not the committed one (${OUT}/${name}.link.trace)")
endif()
message(STATUS "${name}: the link replays to the committed trace")
