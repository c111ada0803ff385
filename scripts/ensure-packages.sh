#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, when any is missing.
# Sourced by ./play and ./test.
sprinkle_packages=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  nlohmann-json3-dev libcli11-dev libstb-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  librsvg2-dev libcairo2-dev libpng-dev libwebp-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-sil-andika fonts-noto-core fonts-noto-cjk python3-fonttools
  xvfb xauth
  python3-jsonschema
  appstream desktop-file-utils
  gettext
)

# ensure_packages [PACKAGE...]: those packages, or the list above when none is named.
ensure_packages() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${sprinkle_packages[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them as root, then run this again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}
