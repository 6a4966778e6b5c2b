# Bad links on the game's command line: `pravonel --replay LINK` and
# `pravonel-headless --demo LINK` each stop with status 2 and one line
# naming what is wrong, before any window opens.
#   cmake -DGAME=... -DRUNNER=... -DDEMO=x.dem -P bad_links.cmake
cmake_minimum_required(VERSION 3.25)

# A good link with one character in its middle changed.
execute_process(COMMAND ${GAME} --share ${DEMO} RESULT_VARIABLE status
                OUTPUT_VARIABLE good OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pravonel --share ${DEMO}: status ${status}")
endif()
string(LENGTH "${good}" length)
math(EXPR middle "${length} / 2")
math(EXPR after "${middle} + 1")
string(SUBSTRING "${good}" 0 ${middle} head)
string(SUBSTRING "${good}" ${middle} 1 was)
string(SUBSTRING "${good}" ${after} -1 tail)
if(was STREQUAL "A")
  set(changed "${head}B${tail}")
else()
  set(changed "${head}A${tail}")
endif()

string(REPEAT "A" 100000 long)
set(cases
  "one character changed|${changed}|link r1."
  "cut short|http://127.0.0.1:8640/#r1.7V|cut short"
  "of another format|r2.AAAA|this game reads r1 links"
  "not base64|r1.AAAA%AAA|character 5 is '%'"
  "100 KB of base64|r1.${long}|100000 characters long"
  "not deflate|r1.____|damaged")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 link)
  list(GET fields 2 named)
  foreach(command "${GAME};--replay" "${RUNNER};--demo")
    execute_process(COMMAND ${command} ${link} RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    list(GET command 0 program)
    get_filename_component(program ${program} NAME)
    if(NOT status EQUAL 2)
      message(FATAL_ERROR "${program}, ${what}: status ${status} instead of 2: ${err}")
    endif()
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1 OR NOT err MATCHES "^${program}: link r[0-9]+\\.")
      message(FATAL_ERROR "${program}, ${what}: not one line naming the link: ${err}")
    endif()
    string(FIND "${err}" "${named}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}, ${what}: the line does not say '${named}': ${err}")
    endif()
    message(STATUS "${program}, ${what}: ${err}")
  endforeach()
endforeach()
