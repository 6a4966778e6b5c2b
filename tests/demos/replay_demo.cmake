# Replays a committed demo and compares its trace with the expected one.
#   cmake -DRUNNER=... -DDEMO=x.dem -DEXPECTED=x.trace -DOUT=dir [-DTWICE=ON] -P replay_demo.cmake
# The options of the replay come from the demo's "# run:" comment line. With
# TWICE the demo is replayed twice and the two traces must be the same.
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

function(replay trace)
  execute_process(COMMAND ${RUNNER} --demo ${DEMO} ${run_args} --trace ${trace}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the replay ended with status ${status}: ${errors}")
  endif()
endfunction()

# Fails with the first line where two traces part.
function(compare expected actual)
  file(STRINGS ${expected} want)
  file(STRINGS ${actual} got)
  list(LENGTH want want_count)
  list(LENGTH got got_count)
  set(index 0)
  while(index LESS want_count AND index LESS got_count)
    list(GET want ${index} a)
    list(GET got ${index} b)
    if(NOT a STREQUAL b)
      math(EXPR line "${index} + 1")
      message(FATAL_ERROR "${name}: the traces part at line ${line}:\n  expected: ${a}\n  got:      ${b}")
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(NOT want_count EQUAL got_count)
    message(FATAL_ERROR "${name}: ${want_count} lines expected, ${got_count} written")
  endif()
endfunction()

if(TWICE)
  replay(${OUT}/${name}.first.trace)
  replay(${OUT}/${name}.second.trace)
  compare(${OUT}/${name}.first.trace ${OUT}/${name}.second.trace)
else()
  replay(${OUT}/${name}.trace)
  compare(${EXPECTED} ${OUT}/${name}.trace)
endif()
message(STATUS "${name}: the trace is as expected")
