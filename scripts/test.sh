#!/usr/bin/env bash
# Builds everything in build/ (Ninja, RelWithDebInfo, asserts kept on) and runs the whole
# test suite. Extra arguments go to cmake (CI adds -DFAWNCARE_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAWNCARE_ASSERTS=ON "$@"
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
