#!/usr/bin/env bash
# Installs the Debian packages that are missing. Safe to run again.
#   scripts/deps.sh play   what building and running the game needs (compiler, CMake, SDL2, GL, OpenAL,
#                          Vorbis, the settings reader and the PNG writer); the asset generator needs
#                          nothing beyond the compiler
#   scripts/deps.sh test   all of that, and what the tests, benchmarks and checks need (the default)
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev libopenal1 libvorbis-dev
  libinih-dev libpng-dev
)

# The offscreen GL context of the simulator, tests and benchmarks (EGL), MPFR (the error of the game's own
# math), the test and benchmark libraries, the virtual X server, a window manager for it, what drives it and
# sets its keyboard layout, the tools that check pictures, sounds, the package and its manual page and
# metadata, clang for the cross-compiler check and the fuzzers, and the cross check's 64-bit ARM compiler and
# emulator and WebAssembly compiler (emscripten, whose optimiser needs Debian's acorn for node, and
# binaryen's disassembler).
TEST_ONLY_PACKAGES=(
  libegl-dev libmpfr-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-xserver-utils x11-xkb-utils xfonts-base imagemagick openbox
  sox vorbis-tools
  gnuplot-nox
  dpkg-dev file lintian desktop-file-utils appstream mandoc man-db
  clang
  g++-aarch64-linux-gnu qemu-user emscripten node-acorn binaryen
)

usage() {
  echo "usage: scripts/deps.sh [play|test]" >&2
  exit 2
}

# The packages of the set named by $1, one a line.
packages_of() {
  case $1 in
    play) printf '%s\n' "${PLAY_PACKAGES[@]}" ;;
    test) printf '%s\n' "${PLAY_PACKAGES[@]}" "${TEST_ONLY_PACKAGES[@]}" ;;
    *) usage ;;
  esac
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

[ $# -le 1 ] || usage
wanted=$(packages_of "${1:-test}")
missing=()
for pkg in $wanted; do
  is_installed "$pkg" || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
