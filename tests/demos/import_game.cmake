# `pravonel --import` in the real game, without a display: the full clear
# becomes the record (its run kept apart in bests/), a replay that leaves
# its checkpoints is refused with one line and status 2.
#   cmake -DGAME=... -DROOT=<source root> -DDEMOS=tests/demos -DOUT=dir -P import_game.cmake
cmake_minimum_required(VERSION 3.25)

set(data "$ENV{XDG_DATA_HOME}/pravonel")
if("$ENV{XDG_DATA_HOME}" STREQUAL "")
  message(FATAL_ERROR "no private XDG_DATA_HOME")
endif()
file(REMOVE_RECURSE "${data}")

execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
                        ${GAME} --import ${DEMOS}/full_clear.dem
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "--import full_clear.dem: status ${status}: ${err}")
endif()
if(NOT out STREQUAL "brought in: 1 game kept, a new best\n")
  message(FATAL_ERROR "--import full_clear.dem said: ${out}")
endif()
file(READ "${data}/progress.txt" progress)
if(NOT progress MATCHES "best_clear_frames = 3034\n")
  message(FATAL_ERROR "the best clear is not 3034 frames (0:48.54): ${progress}")
endif()
if(NOT EXISTS "${data}/bests/best_clear.dem")
  message(FATAL_ERROR "no record run in ${data}/bests")
endif()

# One checkpoint of a demo changed: refused, nothing more kept.
file(READ ${DEMOS}/mouse_run.dem demo)
string(REGEX REPLACE " digest ([0-9a-f])" " digest x" demo "${demo}")
string(REPLACE " digest x" " digest 0" broken "${demo}")
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/desync.dem "${broken}")
file(GLOB before "${data}/replays/*")
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
                        ${GAME} --import ${OUT}/desync.dem
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "--import desync.dem: status ${status} instead of 2: ${err}")
endif()
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT err MATCHES "desynchronised")
  message(FATAL_ERROR "--import desync.dem: not one line: ${err}")
endif()
file(GLOB after "${data}/replays/*")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused replay was kept: ${after}")
endif()
