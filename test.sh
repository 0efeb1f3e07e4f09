#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test;
# then, when clang is installed, builds the fuzz targets (build-fuzz) and runs each briefly
# (QUORVEL_FUZZ_SECONDS, default 5). Any failure fails the run. QUORVEL_WERROR=ON makes warnings
# errors (CI).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
werror=${QUORVEL_WERROR:-OFF}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR="$werror" >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j2 --timeout 300

if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORVEL_FUZZ=ON -DQUORVEL_GUI=OFF -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF -DQUORVEL_WERROR="$werror" >/dev/null
  cmake --build build-fuzz --target fuzz_all
  scripts/fuzz.sh build-fuzz "${QUORVEL_FUZZ_SECONDS:-5}"
else
  echo "clang++ not found: fuzz targets skipped (scripts/deps.sh installs clang)" >&2
fi
