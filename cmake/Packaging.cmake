# The Debian package: `cpack` in the build folder writes skyport_<version>_<arch>.deb
# with the install layout of cmake/Install.cmake under /usr.
#
# Its dependencies are the Debian packages of the shared libraries the two
# programs link, found by dpkg-shlibdeps from the binaries themselves so the
# list cannot drift from the build, plus what the game loads at run time
# without linking it: the Noto fonts it shapes text with and the OpenGL/EGL
# libraries libepoxy opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyport)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skyport Drift")
set(CPACK_PACKAGE_CONTACT "Skyport Drift developers <skyport@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade drift racing with one-finger steering")
set(CPACK_PACKAGE_DESCRIPTION
    "Drift through tracks built from sky-city and sea-port parts, fill your fever meter, boost past up to four rivals and collect coins.\n\nThe package also holds skyport-rooms, the room server behind online races, with a systemd unit as an example.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
