#!/usr/bin/env bash
# Builds the game and runs it: in a window where a display exists, otherwise a headless
# playthrough of scripts/playthrough.txt that writes its screenshots and trace under out/.
# It returns when the game ends. Arguments are passed on to the windowed game.
#   FAWNCARE_BUILD=DIR   use the programs already built in DIR (no set-up, no build)
#   FAWNCARE_OUT=DIR     where the headless playthroughs go (default: out)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FAWNCARE_BUILD:-}
if [[ -z "$build" ]]; then
  build=build
  bash scripts/setup.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target fawncare feed-server
fi
game=$build/host/fawncare
outdir=${FAWNCARE_OUT:-out}

# The sample promotion server on a free loopback port, so the cross-promotion overlays show
# their games. It stops by itself when its standard input closes: when this script ends, or
# at the trap below, whichever comes first.
coproc FEED { exec "$build/tools/feed-server/feed-server" --root tools/feed-server/sample --port 0 \
  --exit-on-stdin-eof --quiet; }
feed_pid=$FEED_PID
promo_args=()
if read -r -t 10 port <&"${FEED[0]}" && [[ $port =~ ^[0-9]+$ ]]; then
  promo="http://127.0.0.1:$port"
  promo_args=(--promo-server "$promo" --privacy-url "$promo/privacy-mobile.html")
  echo "run: sample promotion server at $promo"
else
  echo "run: the sample promotion server did not start; the game runs without its feeds"
fi
errors=$(mktemp)
trap 'rm -f "$errors"; kill "$feed_pid" 2>/dev/null || true' EXIT

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  set +e
  # The game's standard error is shown and kept, to tell "no display" from other ends.
  "$game" "${promo_args[@]}" "$@" 2> >(tee "$errors" >&2)
  code=$?
  tee_pid=$!
  set -e
  # tee ends once the game's standard error is closed. Nothing else is waited for: not the
  # feed server (it lives until this script ends), and not for long a program the game
  # started (a browser for a link) that keeps standard error open.
  for _ in {1..20}; do kill -0 "$tee_pid" 2>/dev/null || break; sleep 0.1; done
  if [[ $code -ne 1 ]] || ! grep -q "no display" "$errors"; then
    exit "$code"
  fi
  echo "run: no display to open a window on; playing headless instead"
else
  echo "run: no display (DISPLAY / WAYLAND_DISPLAY unset); playing headless"
fi

# A fresh folder for each playthrough (its own writable folder too), so every run plays
# the same and earlier ones stay to compare with.
mkdir -p "$outdir"
run="$outdir/playthrough-$(date +%Y%m%d-%H%M%S)"
n=1
while [[ -e "$run" ]]; do run="$outdir/playthrough-$(date +%Y%m%d-%H%M%S)-$((n++))"; done
mkdir -p "$run/screenshots"
ln -sfn "$(basename "$run")" "$outdir/latest"
set +e
"$game" --headless --script scripts/playthrough.txt "${promo_args[@]}" \
  --screenshots "$run/screenshots" --trace "$run/trace.jsonl" --writable "$run/writable"
code=$?
set -e
shots=$(find "$run/screenshots" -name '*.png' | wc -l)
echo "run: playthrough ended with code $code; trace in $run/trace.jsonl"
if [[ $shots -gt 0 ]]; then
  echo "run: $shots screenshots in $run/screenshots/ (also $outdir/latest/screenshots/)"
else
  echo "run: no screenshots were written"
fi
exit "$code"
