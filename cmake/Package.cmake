# A .deb of the installed game: `cpack -G DEB` in a build configured for
# Debian's layout (see scripts/package-deb.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pravonel)
set(CPACK_PACKAGE_VENDOR "The Pravonel developers")
set(CPACK_PACKAGE_CONTACT "The Pravonel developers <pravonel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shooting game in which your only weapon is a mirror")
set(CPACK_PACKAGE_DESCRIPTION
    "Your ship cannot fire: it places a mirror that turns enemy shots around,\n\
and only a shot reflected five times hurts the enemy. Nine enemy forms in\n\
three stages, keyboard and mouse.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/pravonel/pravonel")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries are worked out from the binary; the fallback face
# needs a Japanese-capable font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-noto-cjk | fonts-ipafont-gothic")
set(CPACK_STRIP_FILES ON)
include(CPack)
