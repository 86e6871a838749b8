#!/usr/bin/env bash
# Installs the Debian packages that are missing. Safe to run again.
#   scripts/deps.sh play   what building and running the game needs (compiler, CMake, SDL2, GL, OpenAL,
#                          Vorbis, the settings reader and the PNG writer); the asset generator needs
#                          nothing beyond the compiler
#   scripts/deps.sh web    what building the page and serving it needs (compiler, CMake, emscripten and
#                          its optimiser's acorn, Debian's source package tools, Python's web server), and
#                          a deb-src entry beside the binary sources, for the source packages of the
#                          libraries the page builds for WebAssembly (libinih, zlib, libpng)
#   scripts/deps.sh test   all of that, and what the tests, benchmarks and checks need (the default), and
#                          the browser tests' node modules (npm ci of package-lock.json)
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev libopenal1 libvorbis-dev
  libinih-dev libpng-dev
)

# The page: emscripten (whose optimiser needs Debian's acorn for node), what fetches and unpacks Debian's
# source packages of the libraries it builds for WebAssembly, and the server of the built folder.
WEB_PACKAGES=(
  build-essential cmake
  emscripten node-acorn dpkg-dev python3
)

# The offscreen GL context of the simulator, tests and benchmarks (EGL), MPFR (the error of the game's own
# math), the test and benchmark libraries, the virtual X server, a window manager for it, what drives it and
# sets its keyboard layout, the tools that check pictures, sounds, the package and its manual page and
# metadata, clang for the cross-compiler check and the fuzzers, and the cross check's 64-bit ARM compiler and
# emulator and WebAssembly compiler (emscripten, whose optimiser needs Debian's acorn for node, and
# binaryen's disassembler), and the browser the page's tests drive headless, with node and npm for the
# driver.
TEST_ONLY_PACKAGES=(
  libegl-dev libmpfr-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-xserver-utils x11-xkb-utils xfonts-base imagemagick openbox
  sox vorbis-tools
  gnuplot-nox
  dpkg-dev file lintian desktop-file-utils appstream mandoc man-db
  clang
  g++-aarch64-linux-gnu qemu-user emscripten node-acorn binaryen
  chromium nodejs npm
)

usage() {
  echo "usage: scripts/deps.sh [play|web|test]" >&2
  exit 2
}

# The packages of the set named by $1, one a line.
packages_of() {
  case $1 in
    play) printf '%s\n' "${PLAY_PACKAGES[@]}" ;;
    web) printf '%s\n' "${WEB_PACKAGES[@]}" ;;
    test) printf '%s\n' "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${TEST_ONLY_PACKAGES[@]}" | sort -u ;;
    *) usage ;;
  esac
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" && return 0
  # A node built elsewhere (NodeSource's nodejs) brings its own npm, which Debian's npm would conflict with.
  [ "$1" = npm ] && command -v npm >/dev/null
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# apt waits for another apt (another build installing at the same time) instead of failing at once.
APT=(apt-get -q -o DPkg::Lock::Timeout=600)

# Whether apt knows the source packages of Debian's archive (a deb-src entry, its lists fetched).
has_source_lists() {
  apt-cache showsrc zlib >/dev/null 2>&1
}

# A deb-src entry beside each Debian binary source that has none, in a list of its own; apt-get update then
# fetches every list (an update that named only the new list would drop the binary lists it did not name).
add_source_entries() {
  local list=/etc/apt/sources.list.d/arena-deb-src.sources
  local entries=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    entries=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
                   /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Types:[^\n]*deb-src/ {
                     if (!sub(/^Types:[^\n]*/, "Types: deb-src")) sub(/\nTypes:[^\n]*/, "\nTypes: deb-src")
                     print }' \
                  /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/arena-deb-src.list
    entries=$(sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list)
  fi
  if [ -z "$entries" ]; then
    echo "found no Debian source in /etc/apt to add a deb-src entry beside" >&2
    exit 1
  fi
  echo "Adding deb-src entries in $list"
  printf '%s\n' "$entries" | $SUDO tee "$list" >/dev/null
}

[ $# -le 1 ] || usage
set_name=${1:-test}
wanted=$(packages_of "$set_name")
missing=()
for pkg in $wanted; do
  is_installed "$pkg" || missing+=("$pkg")
done
needs_sources=0
if [ "$set_name" != play ] && ! has_source_lists; then
  needs_sources=1
  add_source_entries
fi
if [ ${#missing[@]} -gt 0 ] || [ $needs_sources -eq 1 ]; then
  $SUDO "${APT[@]}" update
  if [ $needs_sources -eq 1 ] && ! has_source_lists; then
    echo "apt still knows no source packages after adding the deb-src entries" >&2
    exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO "${APT[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the version package-lock.json pins, in node_modules/: installed again only
# when the lock differs from the one it was installed from (kept beside it).
if [ "$set_name" = test ]; then
  cd "$(dirname "$0")/.."
  if [ -f package-lock.json ] && ! cmp -s package-lock.json node_modules/.installed-from-lock.json; then
    npm ci --no-audit --no-fund
    cp package-lock.json node_modules/.installed-from-lock.json
  fi
fi
