#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libsdl2-image-dev libepoxy-dev libopenal-dev libvorbis-dev
  libpugixml-dev zlib1g-dev libminizip-dev liblzo2-dev libboost-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libopenal1
)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             libfreetype-dev libpng-dev fonts-dejavu-core zip)
fi
# The art and sound generators (make art): SVG rendering and Python for the art scripts.
if [ "${1:-}" = "--tools" ]; then
  packages+=(librsvg2-bin python3)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
