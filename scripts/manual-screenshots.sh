#!/usr/bin/env bash
# Retakes the pictures of the manual (manual/images) from the real program: starts Quorvel under
# a virtual X server on a copy of the demo (大村, 6 January 2024), drives it with xdotool and crops
# the windows with ImageMagick. The click points and crop boxes match the 1600x1000 layout of the
# windows; after a change of the window layout, look at every picture before committing it.
# Usage: scripts/manual-screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
# The demo day must never reach the organizer's real sites from a screenshot run.
export QUORVEL_WEB_ORIGIN=http://127.0.0.1:9
cd "$(dirname "$0")/.."
build="${1:-build}"
images="$PWD/manual/images"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorvel >/dev/null
program="$PWD/$build/gui/program/quorvel"

work="$(mktemp -d)"
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=":$((90 + RANDOM % 9))"
Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

start() { # folder settings
  QUORVEL_PROGRAM_FOLDER="$1" QUORVEL_SETTINGS="$2" "$program" >/dev/null 2>&1 &
  app=$!
  sleep 9 # the splash has fixed pauses
}
stop() { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=""; }
shot() { import -window root "$work/$1.png"; }
crop() { # shot geometry name
  convert "$work/$1.png" -crop "$2" +repage "PNG8:$images/$3.png"
}
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep "${4:-1}"; }

# The demo day with 大村 remembered, race 5 (a race with a confidence figure and a hit).
cp -R demo/. "$work/demo"
scripts/demo-settings.sh "$work/demo.ini"
start "$work/demo" "$work/demo.ini"
shot race1
for _ in 1 2 3 4; do click 447 76 1 0.7; done # next race
sleep 1
shot race5
convert "$work/race5.png" -resize 1200x "PNG8:$images/overview.png"
crop race1 1100x119+0+0 toolbar
click 1560 940 # a click in the result window raises it over the race card's edge
shot race5-result
crop race5-result 666x410+934+570 result
click 1590 582 # close the result window: the bets window is whole
shot race5-bets
crop race5-bets 230x485+944+128 bets
crop race5-bets 944x665+0+128 racecard
click 838 236 1 1.5 # the exhibition time column opens its dialog
shot tenji
crop tenji 236x178+681+275 tenjitime
xdotool key Escape
sleep 0.5
click 40 8 1 0.7 # ファイル → 番組ファイルを開く
click 80 29 1 2
shot filedialog
crop filedialog 636x404+472+262 filedialog
xdotool key Escape
stop

# A first run: open the program archive, the stadium menu drops down.
mkdir -p "$work/empty"
cp demo/b240106.lzh demo/SENSYU.QVL demo/KDATA.QVL demo/VDATA.QVL "$work/empty/"
printf '[Startup]\nLoad=True\n' >"$work/empty.ini"
start "$work/empty" "$work/empty.ini"
click 700 500 3 # the background's pop-up menu → 番組ファイルを開く
click 790 510 1 1.5
xdotool type --delay 20 "$work/empty/b240106.lzh"
xdotool key Return
sleep 3
shot stadiums
crop stadiums 652x548+0+0 stadiums
stop
echo "wrote $images"
