#!/usr/bin/env bash
# The window's own cost: first, the time from starting the program to its first frame shown
# (goal: at most 150 ms); then it plays the game in a real window on a virtual X display (Xvfb,
# no GPU) up to a scene, and measures while it sits there: CPU seconds per wall second (all
# threads, the GPU stand-in's too; goal: at most 0.05, 5 % of a core, in every scene below)
# and peak resident memory (VmHWM, the whole run so far).
# Each scene is a fresh run in a fresh writable folder (so the main menu shows its cookie
# notice), against the sample promotion server as scripts/run.sh plays it. Repeats each
# scene and prints medians: CPU figures are noisy on a shared machine. Nothing else should
# open windows on that display meanwhile: one that takes the focus sends the game to the
# background, where it stops.
#
#   bench/window_cost.sh [--display :N] [--repeat N] [--seconds S] [--scenes "menu ..."]
#                        [--build DIR] [--out DIR] [-- game options, e.g. --renderer gpu]
#
# --display uses a running X server; without it an Xvfb of our own is started on a free
# display number and stopped at the end. Scenes: menu selection alarm music brushing (the
# wake-up's busiest stages), treatment (its pieces offered, the house to build), eating (the
# frisbee thrown and flying), dressup (a page of horns open over the fawn).
set -euo pipefail
cd "$(dirname "$0")/.."

display="" repeat=3 seconds=8 build=build out="" scenes="menu selection alarm music brushing treatment eating dressup"
game_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --display) display=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --) shift; game_args=("$@"); break ;;
    *) echo "window_cost: unknown argument $1" >&2; exit 2 ;;
  esac
done
game=$build/host/fawncare
feed=$build/tools/feed-server/feed-server
for exe in "$game" "$feed"; do
  [[ -x $exe ]] || { echo "window_cost: $exe is not built" >&2; exit 1; }
done
out=${out:-$(mktemp -d /tmp/window-cost.XXXXXX)}
mkdir -p "$out"

xvfb_pid="" feed_pid=""
cleanup() {
  [[ -n $feed_pid ]] && kill "$feed_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ -z $display ]]; then
  # Away from the display numbers people pick by hand, whose windows and clicks would land
  # in ours.
  n=$((100 + RANDOM % 400))
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  display=":$n"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
fi
export DISPLAY=$display

# The sample promotion server on a free loopback port, as scripts/run.sh starts it.
exec {feed_out}< <(exec "$feed" --root tools/feed-server/sample --port 0 --quiet)
feed_pid=$!
read -r -t 10 port <&"$feed_out" || { echo "window_cost: the feed server did not start" >&2; exit 1; }
promo="http://127.0.0.1:$port"

# Each scene's way there; "screenshot mark.png" is where the measurement starts (its file
# appearing is the signal), and the script then holds the scene longer than it is measured.
hold=$((seconds + 30))
scene_script() {
  local to_menu="at 4.7"
  local to_selection="$to_menu
tap 891.96 74.31
wait 1.0
tap-node playBtn
wait 2.5
tap-node BigBannerland/cross
wait 3.5"
  local to_wakeup="$to_selection
tap-node house1
wait 1.5
tap-node BigBannerland/cross
wait 3.5"
  local to_treatment="$to_selection
tap-node house2
wait 1.5
tap-node BigBannerland/cross
wait 2.5"
  local to_eating="$to_selection
tap-node house3
wait 1.5
tap-node BigBannerland/cross
wait 4.5"
  local to_dressup="$to_selection
tap-node house4
wait 1.5
tap-node BigBannerland/cross
wait 2.5"
  case "$1" in
    menu) printf '%s\nscreenshot mark.png\nwait %s\n' "$to_menu" "$hold" ;;
    selection) printf '%s\nscreenshot mark.png\nwait %s\n' "$to_selection" "$hold" ;;
    # the alarm clock ringing until it is stopped
    alarm) printf '%s\nscreenshot mark.png\nwait %s\n' "$to_wakeup" "$hold" ;;
    # the tape's ten seconds of music and dancing
    music) printf '%s\nwait 5.0\ntap-node tape\nwait 0.5\nscreenshot mark.png\nwait %s\n' "$to_wakeup" "$hold" ;;
    # brushing the teeth: the brush rubbed without a break (one step a frame; 250 finish it)
    brushing) printf '%s\nwait 5.0\ntap-node tape\nwait 14.0\ntap-node btns/btn1\nwait 1.5\ntap-node paste\nwait 3.0
down-node brush\nmove-node dummyTeeth\nrub 10\nscreenshot mark.png\nrub 235\nwait %s\n' "$to_wakeup" "$hold" ;;
    # the house's pieces offered, the fawn and the girl breathing
    treatment) printf '%s\nscreenshot mark.png\nwait %s\n' "$to_treatment" "$hold" ;;
    # the girl throws the frisbee, the fawn runs for it (measured while it flies and comes back)
    eating) printf '%s\ntap-node btns/btn1\nwait 1.5\ntap-node dummyGirl\nwait 0.2\nscreenshot mark.png\nwait %s\n' "$to_eating" "$hold" ;;
    # a page of four horns open beside the fawn
    dressup) printf '%s\ntap-node btn0\nwait 0.5\nscreenshot mark.png\nwait %s\n' "$to_dressup" "$hold" ;;
    *) echo "window_cost: unknown scene $1" >&2; return 1 ;;
  esac
}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, all threads
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

# One run: prints "cpu-per-wall peak-MB threads".
measure() {
  local scene=$1 run=$2 dir="$out/$1-$2"
  mkdir -p "$dir/shots"
  scene_script "$scene" >"$dir/script.txt"
  "$game" --script "$dir/script.txt" --writable "$dir/writable" --screenshots "$dir/shots" \
    --trace "$dir/trace.jsonl" --promo-server "$promo" --privacy-url "$promo/privacy-mobile.html" \
    "${game_args[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  local pid=$!
  local waited=0
  until [[ -e $dir/shots/mark.png ]]; do
    if ! kill -0 "$pid" 2>/dev/null || [[ $waited -gt 1200 ]]; then
      echo "window_cost: $scene run $run did not reach its scene (see $dir)" >&2
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  local c0 t0 c1 t1
  c0=$(cpu_ticks "$pid")
  t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  t1=$(date +%s.%N)
  local hwm threads
  hwm=$(status_kb "$pid" VmHWM)
  threads=$(status_kb "$pid" Threads)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v hwm="$hwm" -v th="$threads" \
    'BEGIN { printf "%.3f %.1f %d\n", c / hz / (t1 - t0), hwm / 1024, th }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Time from starting the program to its first frame shown (goal: at most 150 ms), each run
# fresh; the program writes the wall clock of its first present (FAWNCARE_FIRST_FRAME_FILE).
first_frame() {
  local dir="$out/first-frame-$1" t0 t1
  mkdir -p "$dir"
  printf 'wait 1.0\nquit\n' >"$dir/script.txt"
  t0=$(date +%s%N)
  FAWNCARE_FIRST_FRAME_FILE="$dir/first-frame" "$game" --script "$dir/script.txt" --writable "$dir/writable" \
    --promo-server "$promo" --privacy-url "$promo/privacy-mobile.html" "${game_args[@]}" \
    >"$dir/stdout.txt" 2>"$dir/stderr.txt" || true
  [[ -s $dir/first-frame ]] || return 1
  t1=$(cat "$dir/first-frame")
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

echo "window_cost: display $DISPLAY, $repeat runs of ${seconds} s a scene, game options: ${game_args[*]:-none}"
echo "window_cost: runs kept in $out"
: >"$out/first-frame.txt"
for run in $(seq "$repeat"); do first_frame "$run" >>"$out/first-frame.txt" || true; done
if [[ -s $out/first-frame.txt ]]; then
  printf 'first frame shown %s ms after the start (median of %d; all: %s)\n' "$(median <"$out/first-frame.txt")" \
    "$(wc -l <"$out/first-frame.txt")" "$(sort -g "$out/first-frame.txt" | tr '\n' ' ')"
else
  echo "first frame: no run showed one"
fi
printf '%-10s %22s %14s %8s\n' scene "CPU s / wall s" "peak RSS MB" threads
for scene in $scenes; do
  : >"$out/$scene.txt"
  for run in $(seq "$repeat"); do measure "$scene" "$run" >>"$out/$scene.txt" || true; done
  if [[ ! -s $out/$scene.txt ]]; then
    printf '%-10s %22s\n' "$scene" "no run reached it"
    continue
  fi
  cpu=$(cut -d' ' -f1 "$out/$scene.txt" | median)
  range=$(cut -d' ' -f1 "$out/$scene.txt" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }')
  rss=$(cut -d' ' -f2 "$out/$scene.txt" | median)
  threads=$(cut -d' ' -f3 "$out/$scene.txt" | median)
  printf '%-10s %8.3f (%s) %14.1f %8s\n' "$scene" "$cpu" "$range" "$rss" "$threads"
done
