# Installing the kit and packing it for Debian. The programs carry their own install(TARGETS)
# rules; this adds their manual pages and the package description.

install(FILES
          ${PROJECT_SOURCE_DIR}/man/towernames.1
          ${PROJECT_SOURCE_DIR}/man/towerview.1
          ${PROJECT_SOURCE_DIR}/man/lpt2png.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane-watchtowers)
set(CPACK_PACKAGE_VENDOR Morvane)
set(CPACK_PACKAGE_CONTACT "Morvane WatchTowers developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "the four elemental WatchTowers and the Union's Tablet, in a terminal")
set(CPACK_PACKAGE_DESCRIPTION "towernames lists the names read from the tablets; towerview draws the
tablets and prints them; lpt2png turns the printouts into PNG images.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The dependencies are whatever the programs link, as dpkg-shlibdeps (dpkg-dev) finds them, and
# SDL 2, which towerview opens with dlopen for its window, so that dpkg-shlibdeps cannot see it.
# A dependency, not a recommendation: on a desktop whose terminal has no sixel graphics the
# window is the only way a picture is shown, and without the library towerview would end at the
# first picture. 2.0.12 is the oldest version that has every function towerview looks up, as
# the library's symbols file tells.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress-man-pages.cmake)
include(CPack)
