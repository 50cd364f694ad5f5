#!/usr/bin/env bash
# Builds the game and runs it: in a window where a display exists, otherwise a headless
# playthrough of scripts/playthrough.txt that writes its screenshots and trace under out/.
# Arguments are passed on to the windowed game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target fawncare
game=build/host/fawncare

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  errors=$(mktemp)
  trap 'rm -f "$errors"' EXIT
  set +e
  "$game" "$@" 2> >(tee "$errors" >&2)
  code=$?
  set -e
  wait  # for tee
  if [[ $code -ne 1 ]] || ! grep -q "no display" "$errors"; then
    exit "$code"
  fi
  echo "run: no display to open a window on; playing headless instead"
else
  echo "run: no display (DISPLAY / WAYLAND_DISPLAY unset); playing headless"
fi

# A fresh writable folder each time, so the playthrough is the same on every run.
rm -rf out/writable out/screenshots
mkdir -p out/screenshots
"$game" --headless --script scripts/playthrough.txt \
  --screenshots out/screenshots --trace out/playthrough.jsonl --writable out/writable
shots=$(find out/screenshots -name '*.png' | wc -l)
echo "run: playthrough done; trace in out/playthrough.jsonl"
if [[ $shots -gt 0 ]]; then
  echo "run: $shots screenshots in out/screenshots/"
else
  echo "run: no screenshots were written (they need the renderer)"
fi
