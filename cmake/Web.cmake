# The browser build, made by scripts/web.sh with Emscripten over the web
# libraries scripts/web-libs.sh builds: pravonel.js, pravonel.wasm and
# pravonel.data (the pictures, the sounds and the font, preloaded at data/), which the
# page in platform/web/page/ starts.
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
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/sound@/data/sound")
# A changed picture, sound or font packs the data anew.
file(GLOB_RECURSE PRAVONEL_WEB_DATA CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/graph/* ${PROJECT_SOURCE_DIR}/data/font/*
  ${PROJECT_SOURCE_DIR}/data/sound/*)
set_property(TARGET pravonel APPEND PROPERTY LINK_DEPENDS ${PRAVONEL_WEB_DATA}
  ${PROJECT_SOURCE_DIR}/platform/web/web_sound.js)
