#!/usr/bin/env bash
# Plays the game in a web page: installs what building the page needs (scripts/deps.sh web), builds it (the
# web preset: Debian's emscripten, into build-web/, with libinih, zlib and libpng built from Debian's source
# packages on the first build) and serves the built folder with Python's web server on 127.0.0.1, at a free
# port, printing the address to open. The built folder is a static site (index.html, the page's .js files,
# arena.wasm) that any web server can serve as it is.
#   scripts/web.sh               build, serve, print the address (Ctrl+C stops the server)
#   scripts/web.sh --build-only  build and print the built folder's path
#   scripts/web.sh --port N      serve on port N instead of a free one
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/web.sh [--build-only | --port N]" >&2
  exit 2
}
build_only=0
port=""
case ${1:-} in
  "") [ $# -eq 0 ] || usage ;;
  --build-only)
    [ $# -eq 1 ] || usage
    build_only=1 ;;
  --port)
    if [ $# -ne 2 ] || ! [[ $2 =~ ^[1-9][0-9]{0,4}$ ]] || [ "$2" -gt 65535 ]; then usage; fi
    port=$2 ;;
  *) usage ;;
esac

# What installing and building say goes to stderr: with --build-only, stdout is the built folder alone.
scripts/deps.sh web >&2
cmake --preset web >/dev/null
cmake --build build-web -j "$(nproc)" >&2
SITE=$PWD/build-web/web
if [ ! -f "$SITE/index.html" ] || [ ! -f "$SITE/arena.wasm" ]; then
  echo "the web build made no page in $SITE" >&2
  exit 1
fi
if [ $build_only -eq 1 ]; then
  echo "$SITE"
  exit 0
fi

# A port nothing listens on now: the system's choice of a free one, unless one was asked for.
if [ -z "$port" ]; then
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$SITE" "$port"
