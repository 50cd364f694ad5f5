#!/usr/bin/env bash
# The real program's headless playthrough (scripts/playthrough.txt, 439.8 s of game time)
# against the sample promotion server, as the tests play it: the wall time of the whole
# process, start-up and exit included, as game seconds per real second. With its 89
# screenshots (goal: at least 1,000 times real time) and without them (the script less its
# screenshot lines; goal: at least 6,000). The median of the runs; with --old, each run of
# this build is followed by one of the other build, so both see the same machine load.
#
#   bench/program_playthrough.sh [--build DIR] [--old DIR] [--repeat N]
#
# --old names another build folder (of an older tree: its own assets and scripts are used).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build old="" repeat=5
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --old) old=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) echo "program_playthrough: unknown argument $1" >&2; exit 2 ;;
  esac
done
feed=$build/tools/feed-server/feed-server
for exe in "$build/host/fawncare" "$feed" ${old:+"$old/host/fawncare"}; do
  [[ -x $exe ]] || { echo "program_playthrough: $exe is not built" >&2; exit 1; }
done
out=$(mktemp -d /tmp/program-playthrough.XXXXXX)
feed_pid=""
trap '[[ -n $feed_pid ]] && kill "$feed_pid" 2>/dev/null || true; rm -rf "$out"' EXIT

exec {feed_out}< <(exec "$feed" --root tools/feed-server/sample --port 0 --quiet)
feed_pid=$!
read -r -t 10 port <&"$feed_out" || { echo "program_playthrough: the feed server did not start" >&2; exit 1; }
promo="http://127.0.0.1:$port"

# One run: prints its wall seconds. $1 build folder, $2 its source tree, $3 shots|none.
play() {
  local dir="$out/run" script="$2/scripts/playthrough.txt"
  rm -rf "$dir"
  mkdir -p "$dir/shots"
  if [[ $3 == none ]]; then
    grep -v '^screenshot' "$script" >"$out/no-screenshots.txt"
    script=$out/no-screenshots.txt
  fi
  local t0 t1
  t0=$(date +%s%N)
  "$1/host/fawncare" --headless --script "$script" --trace "$dir/trace.jsonl" --writable "$dir/writable" \
    --screenshots "$dir/shots" --assets "$2/assets" --promo-server "$promo" \
    --privacy-url "$promo/privacy-mobile.html" >/dev/null 2>&1
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }'
}

source_of() { (cd "$(dirname "$(grep -m1 '^CMAKE_HOME_DIRECTORY' "$1/CMakeCache.txt" | cut -d= -f2)/x")" && pwd); }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

new_src=$(source_of "$build")
old_src=${old:+$(source_of "$old")}
for mode in shots none; do
  : >"$out/new.txt"
  : >"$out/old.txt"
  for _ in $(seq "$repeat"); do
    play "$build" "$new_src" "$mode" >>"$out/new.txt"
    [[ -n $old ]] && play "$old" "$old_src" "$mode" >>"$out/old.txt"
  done
  label=$([[ $mode == shots ]] && echo "with its screenshots" || echo "without screenshots")
  for which in new old; do
    [[ -s $out/$which.txt ]] || continue
    s=$(median <"$out/$which.txt")
    name=$([[ $which == new ]] && echo "$build" || echo "$old")
    awk -v s="$s" -v n="$name" -v l="$label" 'BEGIN { printf "%-28s %-22s %7.1f ms  %6.0f x real time\n", n, l, s * 1000, 439.8 / s }'
  done
done
