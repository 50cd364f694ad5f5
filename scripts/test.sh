#!/usr/bin/env bash
# Builds everything in build-test/ (Ninja, RelWithDebInfo, asserts kept on) and runs the whole
# test suite. scripts/run.sh builds in build/ with options of its own: each configuration has
# its folder, so going from one script to the other rebuilds nothing.
# Extra arguments go to cmake and stay in that folder's cache; TEST_BUILD_DIR names another
# folder for another configuration (CI builds its sanitizer configuration in build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build=${TEST_BUILD_DIR:-build-test}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAWNCARE_ASSERTS=ON "$@"
cmake --build "$build" -j "$jobs"
# One job more than there are cores: a few tests spend seconds waiting on a server or a window.
ctest --test-dir "$build" -j "$((jobs + 1))" --output-on-failure
