#!/usr/bin/env bash
# Random play under AddressSanitizer and UndefinedBehaviorSanitizer: seeded random scripts
# (taps, drags, rubs, cancels, back keys, background and foreground) generated from what is
# on the screen, each replayed by the real program headless. Every run must end with its
# exit line, answer every event and finish every scene change.
#
#   scripts/monkey.sh [EVENTS] [FIRST_SEED]     default 3000 events from seed 1
#
# Builds build-asan/ as CI does. A failing script is kept in out/monkey/ for replaying:
#   build-asan/host/fawncare --headless --script out/monkey/monkey-SEED.txt --trace -
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-3000}
seed=${2:-1}
bash scripts/setup.sh >/dev/null
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DFAWNCARE_SANITIZE=ON -DFAWNCARE_BUILD_TESTS=ON -DFAWNCARE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)" -- fawncare tests/e2e_tests >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p out/monkey
status=0
FAWNCARE_MONKEY_EVENTS=$events FAWNCARE_MONKEY_SEED=$seed \
  build-asan/tests/e2e_tests --gtest_filter='Monkey.*' >out/monkey/log.txt 2>&1 || status=$?
grep -E '^monkey:|Failure|kept as|ERROR|SUMMARY|OK \]|FAILED' out/monkey/log.txt || true
exit $status
