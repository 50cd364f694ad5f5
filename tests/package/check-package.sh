#!/usr/bin/env bash
# The package as a family would use it: build it, check it with lintian (no error, no
# warning) and the desktop entry and the metadata with their validators, install it, run the
# installed game headless from a folder outside the source tree with a fresh home and the
# PATH a player has, remove it, and check that only the player's data is left.
#   tests/package/check-package.sh [BUILD_DIR]
# As root it installs into this machine with dpkg (what CI does); otherwise it unpacks the
# package into a scratch root and runs the game from there.
set -euo pipefail
cd "$(dirname "$0")/../.."
src=$PWD

fail() { echo "package check: FAILED: $*" >&2; exit 1; }
say() { echo "package check: $*"; }

deb=$(bash scripts/package.sh "${1:-build-package}" | tail -1)
[[ -f "$deb" ]] || fail "no package was built"
say "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# Errors and warnings fail; lintian's informational notes stay notes (the assets make
# /usr/share large, the privacy page is a page the game shows, and the store keys keep the
# spelling the game has always used: "rulesloadMoreAppResponce").
lintian --allow-root --fail-on error,warning "$deb" || fail "lintian"
say "lintian: no errors, no warnings"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/unpacked"
desktop-file-validate "$scratch/unpacked/usr/share/applications/fawncare.desktop" \
  || fail "desktop entry"
appstreamcli validate --no-net "$scratch/unpacked/usr/share/metainfo/org.fawncare.game.metainfo.xml" \
  || fail "AppStream metadata"
for size in 48 64 128 256 512; do
  [[ -f "$scratch/unpacked/usr/share/icons/hicolor/${size}x${size}/apps/fawncare.png" ]] \
    || fail "no ${size}px icon"
done
say "desktop entry, metadata and icons valid"

if [[ $(id -u) -eq 0 ]] && command -v dpkg >/dev/null && ! dpkg -s fawncare >/dev/null 2>&1; then
  mode=system
  dpkg -i "$deb" >/dev/null || fail "dpkg -i"
  root=""
else
  mode=scratch
  root="$scratch/unpacked"
fi
exe="$root/usr/games/fawncare"
[[ -x "$exe" ]] || fail "no installed program at $exe"
[[ -f "$root/usr/share/man/man6/fawncare.6.gz" ]] || fail "no manual page"
# Debian's PATH for players (login.defs) has /usr/games: the desktop entry's `fawncare`.
player_path="$root/usr/local/bin:$root/usr/bin:/usr/bin:/bin:$root/usr/games"
[[ "$(PATH=$player_path command -v fawncare)" == "$exe" ]] || fail "fawncare is not on a player's PATH"
say "installed ($mode): $exe"

# A short game: the main menu with its cookie notice, play, the selection screen. tap-node
# fails the run (exit 2) if the installed scene files were not found.
home="$scratch/home"
work="$scratch/elsewhere"
mkdir -p "$home" "$work"
cat > "$work/short.txt" <<'SCRIPT'
at 4.7
tap 891.96 74.31
wait 1.0
tap-node playBtn
wait 3.0
SCRIPT
before=$(find "$root/usr" -newer "$work/short.txt" 2>/dev/null | wc -l)
(cd "$work" && env -u XDG_DATA_HOME HOME="$home" "$exe" --headless --script short.txt \
   --trace trace.jsonl >"$scratch/run.log" 2>&1) || { cat "$scratch/run.log" >&2; fail "the installed game did not run"; }
grep -q '"ev":"scene","name":"GamePlaySceneSelection"' "$work/trace.jsonl" \
  || fail "the installed game did not reach the selection screen"
grep -q '"ev":"exit","code":0' "$work/trace.jsonl" || fail "no clean exit in the trace"
# The package has no promotion server: nothing is asked of any server, nothing said of it.
! grep -q '"ev":"http"\|"ev":"download"\|127\.0\.0\.1' "$work/trace.jsonl" \
  || fail "the installed game asked a server for something"
if grep -q 'http\|Promotion' "$scratch/run.log"; then
  fail "the installed game spoke of a server: $(cat "$scratch/run.log")"
fi
data="$home/.local/share/fawncare"
[[ -n "$(ls -A "$data" 2>/dev/null)" ]] || fail "nothing was written to the player's data folder $data"
others=$(cd "$home" && find . -mindepth 1 -not -path ./.local -not -path ./.local/share \
           -not -path './.local/share/fawncare*')
[[ -z "$others" ]] || fail "the game wrote outside its data folder: $others"
[[ "$(ls "$work")" == $'short.txt\ntrace.jsonl' ]] || fail "the game wrote into its working folder: $(ls "$work")"
after=$(find "$root/usr" -newer "$work/short.txt" 2>/dev/null | wc -l)
[[ "$before" == "$after" ]] || fail "the game wrote into its installed folders"
say "the installed game ran from $work and wrote only to $data"

if [[ $mode == system ]]; then
  files=$(dpkg -L fawncare | grep -v '^/usr$\|^/usr/share$\|^/usr/games$\|^/\.$')
  dpkg --purge fawncare >/dev/null || fail "dpkg --purge"
  left=""
  while IFS= read -r f; do
    [[ -e "$f" && ! -d "$f" ]] && left+="$f "
  done <<< "$files"
  [[ -z "$left" ]] || fail "left behind after removal: $left"
  [[ ! -e /usr/share/fawncare ]] || fail "/usr/share/fawncare is still there"
  [[ -n "$(ls -A "$data")" ]] || fail "the removal took the player's data"
  say "removed; nothing left behind but the player's data"
fi
say "passed"
