#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvel on the demo program folder (6 January
# 2024, 大村 remembered, race 1 shown). The program works on a copy of demo/ in build/demo-run,
# so the committed folder stays as it is; delete build/demo-run to start afresh.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build build
run="$PWD/build/demo-run"
if [ ! -d "$run/demo" ]; then
  mkdir -p "$run"
  cp -R demo "$run/demo"
fi
scripts/demo-settings.sh "$run/Quorvel6.ini"
export QUORVEL_PROGRAM_FOLDER="$run/demo" QUORVEL_SETTINGS="$run/Quorvel6.ini"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Quorvel on a virtual X server (xvfb-run); stop it with Ctrl+C." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/gui/program/quorvel
fi
exec build/gui/program/quorvel
