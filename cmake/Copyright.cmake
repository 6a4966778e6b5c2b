# The machine-readable copyright file (Debian's copyright format 1.0), made
# from packaging/copyright.in with the licence texts taken from LICENSE and
# data/font/LICENSE-font.txt, so they are written down only once.

# Text as the body of a copyright-file field: every line indented by one
# space, an empty line written as " .".
function(_pravonel_field_text input output_var)
  file(READ ${input} text)
  string(REGEX REPLACE "[ \t\n]+$" "" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  # Twice, as a match takes the line break after an empty line with it.
  foreach(pass 1 2)
    string(REGEX REPLACE "\n[ \t]*\n" "\n .\n" text "${text}")
  endforeach()
  set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

function(pravonel_write_copyright output font_installed)
  set(src ${PROJECT_SOURCE_DIR})
  _pravonel_field_text(${src}/LICENSE PRAVONEL_EXPAT_TEXT)
  _pravonel_field_text(${src}/data/font/LICENSE-font.txt PRAVONEL_OFL_TEXT)
  set(PRAVONEL_FONT_INSTALLED "${font_installed}")
  configure_file(${src}/packaging/copyright.in ${output} @ONLY)
  set_property(DIRECTORY ${src} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${src}/LICENSE ${src}/data/font/LICENSE-font.txt)
endfunction()
