# `cpack -G DEB`: the Debian package, from what cmake/install.cmake installs.

set(CPACK_PACKAGE_NAME almanac)
set(CPACK_PACKAGE_VENDOR "Almanac developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily birthdays, history and celebrations pages for a BBS")
set(CPACK_PACKAGE_DESCRIPTION
  "almanac is run once a day, from cron or a systemd timer, in a bulletin board's\n"
  "directory. From its configuration and month files it writes today's\n"
  "birthdays, historical events and celebration as ANSI screen files and a\n"
  "page script, which the page compiler fxcomp draws as an SVG picture.\n"
  "almanac-import makes the month files from calendar files.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ALMANAC_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The system's calendar files, which a board's set-up imports.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS calendar)
# Removing the package stops and disables every board's timer.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/dist/debian/prerm ${CMAKE_SOURCE_DIR}/dist/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
