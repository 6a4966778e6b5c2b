# The browser build, made by scripts/web.sh with Emscripten over the web
# libraries scripts/web-libs.sh builds: pravonel.js, pravonel.wasm and
# pravonel.data (the pictures, the effects and the font, preloaded at data/),
# which the page in platform/web/page/ starts, and the music (music/*.ogg),
# which the page fetches once the title shows: the game waits for
# pravonel.data before its first frame, and most of the sound is music.
# The pieces are the sound table's (app/sound/sound_table.h) and the page's
# (kMusic in page.js).
set(PRAVONEL_WEB_MUSIC title stage1 stage2 stage3 clear)
set(PRAVONEL_WEB_MUSIC_EXCLUDED)
foreach(piece ${PRAVONEL_WEB_MUSIC})
  list(APPEND PRAVONEL_WEB_MUSIC_EXCLUDED "SHELL:--exclude-file */data/sound/${piece}.ogg")
  configure_file(${PROJECT_SOURCE_DIR}/data/sound/${piece}.ogg
                 ${CMAKE_CURRENT_BINARY_DIR}/music/${piece}.ogg COPYONLY)
endforeach()
add_executable(pravonel app/web_main.cpp)
set_target_properties(pravonel PROPERTIES SUFFIX ".js")
target_link_libraries(pravonel PRIVATE pravonel_core pravonel_platform_web)
target_link_options(pravonel PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # The player's files: the page keeps the home folder in the browser's
  # storage (IndexedDB, platform/web/page/storage.js) and reaches the files
  # and the game from its script.
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/web_sound.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/graph@/data/graph"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/font@/data/font"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/sound@/data/sound"
  ${PRAVONEL_WEB_MUSIC_EXCLUDED})
# A changed picture, sound or font packs the data anew.
file(GLOB_RECURSE PRAVONEL_WEB_DATA CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/graph/* ${PROJECT_SOURCE_DIR}/data/font/*
  ${PROJECT_SOURCE_DIR}/data/sound/*)
set_property(TARGET pravonel APPEND PROPERTY LINK_DEPENDS ${PRAVONEL_WEB_DATA}
  ${PROJECT_SOURCE_DIR}/platform/web/web_sound.js)
