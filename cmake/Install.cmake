# Where things go when installed. A Debian build sets
#   -DCMAKE_INSTALL_PREFIX=/usr -DPRAVONEL_INSTALL_BINDIR=games
#   -DPRAVONEL_INSTALL_DATADIR=share/games/pravonel
include(GNUInstallDirs)

set(PRAVONEL_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Directory of the game binary, relative to the install prefix")
set(PRAVONEL_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/pravonel" CACHE STRING
    "Directory that receives the game's data/, relative to the install prefix")
set(PRAVONEL_APP_ID "io.github.pravonel.Pravonel")

# The game finds its installed data from its own directory, so a relocated
# install works as well as one in its prefix.
cmake_path(ABSOLUTE_PATH PRAVONEL_INSTALL_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE _pravonel_bin)
cmake_path(ABSOLUTE_PATH PRAVONEL_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE _pravonel_data)
file(RELATIVE_PATH PRAVONEL_DATA_FROM_BINDIR "${_pravonel_bin}" "${_pravonel_data}")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/services/resource_dir.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS PRAVONEL_DATA_FROM_BINDIR="${PRAVONEL_DATA_FROM_BINDIR}")

install(TARGETS pravonel RUNTIME DESTINATION ${PRAVONEL_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/graph ${PROJECT_SOURCE_DIR}/data/font
                  ${PROJECT_SOURCE_DIR}/data/sound
        DESTINATION ${PRAVONEL_INSTALL_DATADIR}/data)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PRAVONEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PRAVONEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 192 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/${PRAVONEL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
pravonel_write_copyright(${PROJECT_BINARY_DIR}/packaging/copyright
                         ${_pravonel_data}/data/font/mogag.ttc)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man page and the changelog go compressed, as Debian's policy wants;
# gzip -n leaves out the name and time, so the files are reproducible.
set(_pravonel_gzipped)
foreach(file pravonel.6 changelog)
  set(_gz ${PROJECT_BINARY_DIR}/packaging/${file}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${PROJECT_SOURCE_DIR}/packaging/${file} ${_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${file}
    COMMENT "Compressing ${file}" VERBATIM)
  list(APPEND _pravonel_gzipped ${_gz})
endforeach()
add_custom_target(pravonel_compressed_docs ALL DEPENDS ${_pravonel_gzipped})
add_dependencies(pravonel pravonel_compressed_docs)
install(FILES ${PROJECT_BINARY_DIR}/packaging/pravonel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
