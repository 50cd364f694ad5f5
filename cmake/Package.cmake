# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh does it all).
# The shared-library dependencies are read off the program by dpkg-shlibdeps; the font the
# labels fall back to and SDL2_mixer, loaded when sound is first wanted, are not linked, so
# they are named here.
set(CPACK_PACKAGE_NAME "fawncare")
set(CPACK_PACKAGE_VENDOR "The Fawn Care developers")
set(CPACK_PACKAGE_CONTACT "The Fawn Care developers <games@fawncare.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Care game for young children: look after a little fawn")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A fawn and the girl who looks after it: the child wakes the fawn up and gets it ready\n"
    "for the day, treats it like a vet would, plays and eats with it, and dresses it up.\n"
    "Every step is a tap or a drag answered with animations, sounds and a happy voice:\n"
    "nothing needs reading.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "fawncare")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fawncare.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6)")
include(CPack)
