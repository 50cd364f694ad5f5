#!/usr/bin/env bash
# Builds the Debian package of the game and prints its path:
#   scripts/package.sh            # a Release build of the program alone, in build-package/
#   scripts/package.sh build      # or package an existing build folder (what CI does)
# Install it with `sudo apt install ./out/package/fawncare_*.deb`, remove it with
# `sudo apt remove fawncare`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
build=${1:-build-package}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFAWNCARE_BUILD_TESTS=OFF -DFAWNCARE_BUILD_BENCH=OFF >&2
fi
cmake --build "$build" --target fawncare -j "$(nproc)" >&2
out="$PWD/out/package"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >&2)
rm -rf "$out/_CPack_Packages"
ls "$out"/fawncare_*.deb
