#!/usr/bin/env bash
# Installs the Debian packages the asset generators need (not the game's build: the baked
# assets are committed). Quick when all are present: apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  librsvg2-bin          # rsvg-convert: SVG to PNG
  sox libsox-fmt-mp3    # sound synthesis and effects
  lame                  # MP3 encoding
  festival festvox-us-slt-hts   # the voice
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "asset setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "asset setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "asset setup: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
