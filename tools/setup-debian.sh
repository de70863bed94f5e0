#!/usr/bin/env bash
# Installs the Debian packages Rondelix needs (through sudo when not root):
#   tools/setup-debian.sh          what building and playing the game need
#   tools/setup-debian.sh --tests  that, and what the tests need besides
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig1-dev
  fonts-ipafont-gothic)
if [ "${1:-}" = "--tests" ]; then
  packages+=(googletest libgtest-dev clang libclang-rt-14-dev xvfb xauth xdotool x11-utils
    imagemagick libx11-dev desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
