#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14 with ASan and UBSan, in build-fuzz/) and runs each for
# a given time: scripts/fuzz.sh 600 runs every target ten minutes. Seeds come from assets/,
# tests/fixtures/ and the sample feed server; what the runs learn stays in out/fuzz/TARGET/
# (corpus/ grows from run to run, findings/ holds every input that crashed, hung or leaked).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      default 60 s, every target
#   FUZZ_PARALLEL=N   targets run side by side (default: 2)
#   FUZZ_BUILD_DIR    where they are built (default: build-fuzz)
#
# Targets: scenefile plist script feed html picture draw. Exits 1 when anything was found (or
# a target has no seeds), 2 when the targets do not build.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(scenefile plist script feed html picture draw)
parallel=${FUZZ_PARALLEL:-2}
build=${FUZZ_BUILD_DIR:-build-fuzz}

bash scripts/setup.sh >/dev/null
mkdir -p out/fuzz
buildlog=out/fuzz/build.log
if ! { CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DFAWNCARE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" &&
       cmake --build "$build" -j "$(nproc)" -- $(printf 'fuzz/fuzz_%s ' "${targets[@]}"); } >"$buildlog" 2>&1; then
  echo "fuzz: the targets did not build (all of it in $buildlog):" >&2
  grep -m5 -E 'error|undefined reference' "$buildlog" >&2 || tail -5 "$buildlog" >&2
  exit 2
fi

# Seeds: the files of each kind the game ships and tests with (small pictures only, so that
# each run stays fast), so that no target starts from an empty corpus.
pictures() { find "$@" \( -name '*.png' -o -name '*.jpg' \) -size -24k; }
seeds_of() {
  case $1 in
    scenefile) find assets tests/fixtures -name '*.csb' ;;
    plist) find assets tests/fixtures -name '*.plist' ;;
    script) find scripts tests/fixtures/scripts -name '*.txt' ;;
    feed) find tools/feed-server/sample tests/fixtures/game -name '*.xml' ;;
    html) find assets tools/feed-server/sample tests/fixtures -name '*.html' ;;
    picture) pictures assets tests/fixtures tools/feed-server/sample ;;
    draw) find assets \( -name '*.csb' -o -name '*.plist' \); pictures assets ;;
  esac
}

run_one() {
  local t=$1 dir=out/fuzz/$1
  mkdir -p "$dir/corpus" "$dir/findings" "$dir/seeds"
  seeds_of "$t" | while read -r f; do cp -f "$f" "$dir/seeds/$(echo "$f" | tr / _)"; done
  if [[ -z "$(ls -A "$dir/seeds")" ]]; then
    echo "fuzz $t: no seeds found"
    return 1
  fi
  # -timeout: an input that takes 10 s is a hang and is kept as a finding.
  if "$build"/fuzz/fuzz_"$t" "$dir/corpus" "$dir/seeds" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
       >"$dir/log.txt" 2>&1; then
    echo "fuzz $t: $(grep -E '^stat::number_of_executed_units' "$dir/log.txt" | awk '{print $2}') runs, nothing found"
  else
    echo "fuzz $t: FOUND something, see $dir/findings/ and $dir/log.txt"
    grep -m3 -E 'ERROR|SUMMARY|timeout' "$dir/log.txt" || true
    return 1
  fi
}

export -f run_one seeds_of pictures
export seconds build
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}' || status=1
exit $status
