#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Quick when all are present:
# apt-get runs only when something is missing. Works as root on a fresh Debian 12, or
# through sudo where that exists.
set -euo pipefail

# One list for everything: add new build or test dependencies here. Given package names as
# arguments, it installs those instead (tools/assets/setup.sh does, for the asset tools).
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libcpp-httplib-dev libpng-dev libjpeg-dev zlib1g-dev libdeflate-dev libxml2-dev
  fonts-dejavu-core
  python3
  dpkg-dev file desktop-file-utils appstream lintian
  xvfb xdotool
  clang-14 libclang-rt-14-dev
)
[[ $# -eq 0 ]] || PACKAGES=("$@")

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
