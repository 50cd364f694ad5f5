#!/usr/bin/env bash
# Builds the game and runs it: in a window where a display exists, otherwise a headless
# playthrough of scripts/playthrough.txt that writes its screenshots and trace under out/.
# Arguments are passed on to the windowed game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target fawncare feed-server
game=build/host/fawncare

# The sample promotion server on a free loopback port, so the cross-promotion overlays show
# their games. It stops by itself when this script ends (its standard input closes).
coproc FEED { exec build/tools/feed-server/feed-server --root tools/feed-server/sample --port 0 \
  --exit-on-stdin-eof --quiet; }
promo_args=()
if read -r -t 10 port <&"${FEED[0]}" && [[ $port =~ ^[0-9]+$ ]]; then
  promo="http://127.0.0.1:$port"
  promo_args=(--promo-server "$promo" --privacy-url "$promo/privacy-mobile.html")
  echo "run: sample promotion server at $promo"
else
  echo "run: the sample promotion server did not start; the game runs without its feeds"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  errors=$(mktemp)
  trap 'rm -f "$errors"' EXIT
  set +e
  "$game" "${promo_args[@]}" "$@" 2> >(tee "$errors" >&2)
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

# A fresh folder for each playthrough (its own writable folder too), so every run plays
# the same and earlier ones stay to compare with.
run="out/playthrough-$(date +%Y%m%d-%H%M%S)"
n=1
while [[ -e "$run" ]]; do run="out/playthrough-$(date +%Y%m%d-%H%M%S)-$((n++))"; done
mkdir -p "$run/screenshots"
ln -sfn "$(basename "$run")" out/latest
set +e
"$game" --headless --script scripts/playthrough.txt "${promo_args[@]}" \
  --screenshots "$run/screenshots" --trace "$run/trace.jsonl" --writable "$run/writable"
code=$?
set -e
shots=$(find "$run/screenshots" -name '*.png' | wc -l)
echo "run: playthrough ended with code $code; trace in $run/trace.jsonl"
if [[ $shots -gt 0 ]]; then
  echo "run: $shots screenshots in $run/screenshots/ (also out/latest/screenshots/)"
else
  echo "run: no screenshots were written"
fi
exit "$code"
