#!/usr/bin/env bash
# Sets up a Debian machine, builds Rondelix and runs every test: once plainly (the real-window
# tests included, under Xvfb), then once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (the window tests too, with the window system's libraries' own leaks suppressed), and last a
# bounded fuzz run over the records.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRONDELIX_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
tests/fuzz/run-bounded.sh build-fuzz 60
