#!/usr/bin/env bash
# Builds the Debian package of the game and prints its path:
#   scripts/package.sh            # in build-package/
#   scripts/package.sh DIR        # in a build folder of its own (CI gives build-package)
# The folder is configured for the package whatever it held before: a Release build of the
# program alone, installed in /usr/games (on every player's PATH), Debian's hardening flags,
# and no promotion server or privacy page address (the installed game asks nothing of any
# server; --promo-server and --privacy-url still set them). Do not point it at build/: that
# one keeps the sample server the tests expect.
# Install it with `sudo apt install ./out/package/fawncare_*.deb`, remove it with
# `sudo apt remove fawncare`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
build=${1:-build-package}
# Debian's own flags for packages: fortified functions, stack protector, read-only
# relocations bound at start.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFAWNCARE_BUILD_TESTS=OFF -DFAWNCARE_BUILD_BENCH=OFF \
  -DFAWNCARE_PROMO_SERVER= -DFAWNCARE_PRIVACY_URL= \
  -DCMAKE_INSTALL_BINDIR=games \
  "-DCMAKE_C_FLAGS=$CPPFLAGS $CFLAGS" "-DCMAKE_CXX_FLAGS=$CPPFLAGS $CXXFLAGS" \
  "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" >&2
cmake --build "$build" --target fawncare fawncare-docs -j "${JOBS:-$(nproc)}" >&2
out="$PWD/out/package"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >&2)
rm -rf "$out/_CPack_Packages"
ls "$out"/fawncare_*.deb
