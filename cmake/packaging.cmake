# The Debian package, made by CPack (scripts/package): the files of
# cmake/install.cmake under /usr, dependencies computed from the binary
# by dpkg-shlibdeps, plus the fonts the settings dialog draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_PACKAGE_VENDOR "Tarnwick Software")
set(CPACK_PACKAGE_CONTACT "Tarnwick Software <velmora@tarnwick.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clock screensaver drawn from round LED dots")
set(CPACK_PACKAGE_DESCRIPTION "A clock drawn from round LED dots: twelve hour marks on a circle, an arc
of dots that grows with the seconds, the hours and minutes in a slanted
dot-matrix font and the date in segment digits, centred or bouncing
across the screen. It runs as a display mode of xscreensaver and of the
desktops that read /usr/share/applications/screensavers, and brings its
own settings dialog.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_ENHANCES "xscreensaver")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installing builds only what it installs, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
