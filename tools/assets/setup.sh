#!/usr/bin/env bash
# Installs the Debian packages the asset generators need (not the game's build: the baked
# assets are committed). Quick when all are present: apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  librsvg2-bin          # rsvg-convert: SVG to PNG
  sox libsox-fmt-mp3    # sound synthesis and effects
  lame                  # MP3 encoding
  festival festvox-us-slt-hts   # the voice
  pocketsphinx pocketsphinx-en-us   # the speech recogniser of the voice check (voice_score.py)
)

exec bash "$(dirname "$0")/../../scripts/setup.sh" "${PACKAGES[@]}"
