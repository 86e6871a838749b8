#!/usr/bin/env bash
# Builds the game's Debian package into build-package/ (the program in /usr/games, its data in
# /usr/share/games/arena, icons, desktop entry, store metadata, manual page, license and changelog) and
# checks it: lintian, desktop-file-validate, appstreamcli and mandoc must find nothing to say. Then it
# installs the package, reads its manual page, plays the installed game for a moment on a virtual X
# server of its own from an empty folder, removes the package and checks that nothing is left.
# Install it yourself with: sudo apt install ./build-package/arena_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's dependencies are found with dpkg-shlibdeps and file; the checkers are in the test set too.
scripts/deps.sh test

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
SCRATCH=$(mktemp -d)
XVFB_PID=""
INSTALLED=""
# However the script ends: the X server stopped, the package removed if this script installed it.
clean_up() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ -n "$INSTALLED" ]; then $SUDO dpkg --purge arena >/dev/null 2>&1 || true; fi
  rm -rf "$SCRATCH"
}
trap clean_up EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

build_package() {
  # The games layout, and Debian's own compiler and linker flags (hardening included).
  local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
        -DGAME_PROGRAM_INSTALL_DIR=games -DGAME_DATA_INSTALL_DIR=share/games/arena \
        -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  # Only what the package holds is built: no tests, benchmarks or other programs.
  cmake --build build-package -j "$(nproc)" --target arena assets desktop_icon package_docs
  rm -f build-package/arena_*.deb
  (cd build-package && cpack -G DEB >/dev/null)
}

show_package() {
  dpkg-deb --field "$DEB" Package Version Architecture Section Maintainer Installed-Size Depends Recommends
  dpkg-deb --contents "$DEB" | awk '{print $6}' | grep -v '/$'
  echo "Built $DEB ($(du -k "$DEB" | cut -f1) kB)"
}

# Every checker must pass with nothing to say: errors and warnings alike fail the script.
check_package() {
  echo "== mandoc -T lint"
  mandoc -T lint packaging/arena.6 || fail "the manual page has faults"
  echo "== lintian"
  lintian --fail-on error,warning "$DEB" || fail "lintian found faults"
  local unpacked="$SCRATCH/unpacked"
  dpkg-deb --extract "$DEB" "$unpacked"
  echo "== desktop-file-validate"
  desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || fail "the desktop entry has faults"
  echo "== appstreamcli validate --no-net"
  appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail "the metadata has faults"
}

install_package() {
  $SUDO dpkg --install "$DEB" >/dev/null
  INSTALLED=1
  echo "== man 6 arena"
  local page
  page=$(MANPAGER=cat MANWIDTH=80 man 6 arena 2>&1)
  grep -q "^NAME" <<<"$page" && grep -q "ARENA_DATA" <<<"$page" || fail "man 6 arena does not show the page: $page"
  head -n 4 <<<"$page"
}

# Waits, a tenth of a second at a time, up to $1 tries, for the command that follows to succeed.
wait_until() {
  local tries=$1
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_xvfb() {
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$SCRATCH/xvfb.log")
  XVFB_PID=$!
  local number
  read -r -t 20 number <&3 || fail "Xvfb did not start: $(cat "$SCRATCH/xvfb.log")"
  export DISPLAY=":$number"
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# The tick of the recording's latest probe key line (F11 goes into the recording at the tick that reads
# it), or nothing yet.
probe_tick() {
  sed -n 's/^@\([0-9]*\) key F11 down$/\1/p' "$SCRATCH/play/game.txt" 2>/dev/null | tail -n 1
}

# True once the game has recorded a probe at tick 25 or later; presses the probe key again otherwise.
played_long_enough() {
  game_ended && fail "the game ended before tick 25: $(cat "$SCRATCH/game.err")"
  local tick
  tick=$(probe_tick)
  [ -n "$tick" ] && [ "$tick" -ge 25 ] && return 0
  xdotool key F11 2>/dev/null || true
  return 1
}

# True once the game's window is there; a game that ended before showing one fails at once.
window_shown() {
  game_ended && fail "the game ended before its window showed: $(cat "$SCRATCH/game.err")"
  xdotool search --name '^Game$' >/dev/null 2>&1
}

# The installed game from an empty folder with nothing set: it must find its data, open its window and
# play until Escape. Its settings go into the scratch folder, not the user's.
play_installed_game() {
  echo "== the installed game"
  start_xvfb
  mkdir -p "$SCRATCH/play" "$SCRATCH/config"
  (cd "$SCRATCH/play" && env -u ARENA_DATA XDG_CONFIG_HOME="$SCRATCH/config" ALSOFT_DRIVERS=null \
     /usr/games/arena --windowed --start 1 --record game.txt --state state.json 2>"$SCRATCH/game.err") &
  GAME_PID=$!
  wait_until 300 window_shown || fail "no window: $(cat "$SCRATCH/game.err")"
  wait_until 600 played_long_enough || fail "the game did not play: $(cat "$SCRATCH/game.err")"
  xdotool key Escape
  wait_until 300 game_ended || fail "Escape did not end the game"
  local status=0
  wait "$GAME_PID" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$SCRATCH/game.err")"
  grep -q '"hash"' "$SCRATCH/play/state.json" || fail "the game wrote no final state"
  echo "played to tick $(probe_tick) from an empty folder, quit with Escape, status 0"
  # A shipped demo found by its name and timed in the window: it still plays as it was recorded.
  local timed
  timed=$(cd "$SCRATCH/play" && env -u ARENA_DATA XDG_CONFIG_HOME="$SCRATCH/config" ALSOFT_DRIVERS=null \
            /usr/games/arena --windowed --timedemo walk 2>"$SCRATCH/timedemo.err") ||
    fail "the timedemo of the walk failed: $timed $(cat "$SCRATCH/timedemo.err")"
  grep -q '^the replay matches the recording: ' <<<"$timed" || fail "the walk did not match: $timed"
  echo "$timed"
  kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

remove_package() {
  echo "== dpkg --purge arena"
  $SUDO dpkg --purge arena >/dev/null
  INSTALLED=""
  local left=""
  while read -r path; do
    [ -e "$path" ] && left="$left $path"
  done < <(dpkg-deb --contents "$DEB" | awk '{print substr($6, 2)}' | grep -v '/$')
  for folder in /usr/share/games/arena /usr/share/doc/arena; do
    [ -e "$folder" ] && left="$left $folder"
  done
  [ -z "$left" ] || fail "left behind after removal:$left"
  dpkg-query -W -f='${Status}' arena 2>/dev/null | grep -q "ok installed" && fail "dpkg still lists the package"
  echo "removed: nothing left"
}

build_package
DEB=$(ls build-package/arena_*.deb)
show_package
check_package
install_package
play_installed_game
remove_package
echo "The package passed every check: $DEB"
