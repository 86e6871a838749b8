#!/usr/bin/env bash
# The libraries the page links, built for WebAssembly from Debian's own source packages with Debian's
# emscripten, so that the page reads its settings with the same libinih and writes its screenshots with the
# same libpng as the desktop, and no library's source lives in this repository. The web build runs it
# (cmake/WebLibraries.cmake); it fetches each source package with apt-get source into FOLDER/source/,
# builds it in FOLDER/build/ and installs its static library and headers into FOLDER/sysroot/. A library
# already built with the same flags is skipped. Needs a deb-src entry (scripts/deps.sh web adds one).
#   scripts/web_libs.sh FOLDER
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: scripts/web_libs.sh FOLDER" >&2; exit 2; }
mkdir -p "$1"
FOLDER=$(cd "$1" && pwd)
SOURCE=$FOLDER/source
BUILD=$FOLDER/build
SYSROOT=$FOLDER/sysroot
JOBS=${WEB_LIBS_JOBS:-3}

for tool in emcc emcmake emconfigure emar apt-get dpkg-source; do
  command -v "$tool" >/dev/null ||
    { echo "web_libs.sh: the web build needs $tool; scripts/deps.sh web installs it" >&2; exit 1; }
done

# Debian's emscripten runs its optimiser under node with Debian's node modules (acorn), and uses the system
# libraries Debian ships built: a frozen cache, so nothing is ever built into it or downloaded.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_FROZEN_CACHE=1
# As every build of the game: optimised, and no fused multiply-add contractions.
FLAGS="-O2 -ffp-contract=off"
# CMake's try-runs go through node; emcmake's own choice of node options is one this node refuses (every
# try-run would answer 9), and without --no-experimental-fetch node would ask for the .wasm as an address.
EMULATOR="/usr/bin/node;--no-experimental-fetch"

mkdir -p "$SOURCE" "$BUILD" "$SYSROOT/include" "$SYSROOT/lib"

# The folder apt-get source unpacked package $1 into (fetched when not there yet).
source_of() {
  local package=$1 found
  found=$(find "$SOURCE/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
  if [ -z "$found" ]; then
    if ! apt-cache showsrc "$package" >/dev/null 2>&1; then
      echo "web_libs.sh: apt knows no source package $package: scripts/deps.sh web adds the deb-src entry" >&2
      exit 1
    fi
    rm -rf "$SOURCE/$package"
    mkdir -p "$SOURCE/$package"
    (cd "$SOURCE/$package" && apt-get source -q "$package" >fetch.log 2>&1) ||
      { cat "$SOURCE/$package/fetch.log" >&2; exit 1; }
    found=$(find "$SOURCE/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  [ -n "$found" ] || { echo "web_libs.sh: apt-get source $package unpacked nothing" >&2; exit 1; }
  echo "$found"
}

# Whether library $1 is built already, from the same source with the same flags.
built() {
  [ -f "$SYSROOT/.built-$1" ] && [ "$(cat "$SYSROOT/.built-$1")" = "$2 $FLAGS" ]
}
mark_built() {
  echo "$2 $FLAGS" >"$SYSROOT/.built-$1"
}

timed() {
  local name=$1 begin=$SECONDS
  shift
  "$@"
  echo "web_libs.sh: built $name for WebAssembly in $((SECONDS - begin)) s"
}

# zlib with its own configure (Debian's source has no win32/, which its CMake build needs), static only;
# built in a copy of the source, as its configure writes into the folder it runs in.
build_zlib() {
  local src=$1 work=$BUILD/zlib
  rm -rf "$work"
  cp -a "$src" "$work"
  (cd "$work" &&
    CFLAGS="$FLAGS" emconfigure ./configure --static --prefix="$SYSROOT" >configure.log 2>&1 &&
    emmake make -j "$JOBS" libz.a >make.log 2>&1 &&
    cp zlib.h zconf.h "$SYSROOT/include/" && cp libz.a "$SYSROOT/lib/") ||
    { cat "$work"/*.log >&2; exit 1; }
}

# libpng with its CMake build against that zlib: the static library only, no programs or tests.
build_libpng() {
  local src=$1 work=$BUILD/libpng
  rm -rf "$work"
  (emcmake cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$FLAGS" \
      -DCMAKE_INSTALL_PREFIX="$SYSROOT" "-DCMAKE_CROSSCOMPILING_EMULATOR=$EMULATOR" \
      -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
      -DZLIB_LIBRARY="$SYSROOT/lib/libz.a" -DZLIB_INCLUDE_DIR="$SYSROOT/include" >"$BUILD/libpng.log" 2>&1 &&
    cmake --build "$work" -j "$JOBS" >>"$BUILD/libpng.log" 2>&1 &&
    cmake --install "$work" >>"$BUILD/libpng.log" 2>&1) ||
    { cat "$BUILD/libpng.log" >&2; exit 1; }
}

# libinih's C reader and its C++ class compiled directly (Debian's meson build hands the C library's
# handlers an extra line-number argument that INIReader.cpp does not pass: a signature mismatch that traps
# in WebAssembly), with the header's own defaults, as the desktop's ini.h has them.
build_libinih() {
  local src=$1 work=$BUILD/libinih
  rm -rf "$work"
  mkdir -p "$work"
  (emcc $FLAGS -c "$src/ini.c" -o "$work/ini.o" &&
    em++ $FLAGS -I"$src" -c "$src/cpp/INIReader.cpp" -o "$work/INIReader.o" &&
    emar rcs "$work/libinih.a" "$work/ini.o" "$work/INIReader.o" &&
    cp "$src/ini.h" "$src/cpp/INIReader.h" "$SYSROOT/include/" && cp "$work/libinih.a" "$SYSROOT/lib/") ||
    exit 1
}

for package in zlib libpng1.6 libinih; do
  src=$(source_of "$package")
  name=${package%1.6}
  # The Debian version, revision included, as the source package's description file names it.
  version=$(find "$SOURCE/$package" -maxdepth 1 -name '*.dsc' -printf '%f\n' | head -n 1)
  version=${version%.dsc}
  if built "$name" "$version"; then continue; fi
  timed "$name ($version)" "build_$name" "$src"
  mark_built "$name" "$version"
done
