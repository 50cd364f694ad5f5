# The Debian package: `cpack -G DEB` in a build folder configured by scripts/package.sh
# (Release, the program installed in /usr/games, Debian's hardening flags, no promotion
# server). The shared-library dependencies are read off the program by dpkg-shlibdeps; the
# font the labels fall back to and SDL2_mixer, loaded when sound is first wanted, are not
# linked, so they are named here.
set(CPACK_PACKAGE_NAME "fawncare")
set(CPACK_PACKAGE_VENDOR "The Fawn Care developers")
set(CPACK_PACKAGE_CONTACT "The Fawn Care developers <games@fawncare.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "care game for young children: look after a little fawn")
# Lines of at most 79 characters, as Debian's package descriptions are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A fawn and the girl who looks after it: the child wakes the fawn up and\n"
    "gets it ready for the day, treats it like a vet would, plays and eats with\n"
    "it, and dresses it up. Every step is a tap or a drag answered with\n"
    "animations, sounds and a happy voice: nothing needs reading.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "fawncare")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Stripped as Debian strips (debhelper's dh_strip): the symbols and the compiler's notes.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
set(CPACK_FAWNCARE_STRIP ${CMAKE_STRIP})  # CPACK_ names reach the script
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fawncare.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6)")
include(CPack)
