#!/usr/bin/env bash
# Sets up a Debian machine, builds Rondelix and runs every test, warnings as errors:
#   1. GCC: every test, the real-window ones included (each starts its own Xvfb);
#   2. GCC under AddressSanitizer and UndefinedBehaviorSanitizer: the tests again, the window
#      tests too (the window system's libraries' own leaks suppressed), all but the set's
#      difficulty curve, which measures course data for a minute of CPU;
#   3. Clang in Release: the whole tree, and its unit tests;
#   4. a bounded fuzz run over the records (libFuzzer through Clang).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh --tests
jobs="$(nproc)"

CC=gcc CXX=g++ cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDELIX_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

CC=gcc CXX=g++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRONDELIX_WERROR=ON \
  -DRONDELIX_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE curve

CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DRONDELIX_WERROR=ON
cmake --build build-clang -j"$jobs"
ctest --test-dir build-clang --output-on-failure -j"$jobs" -L unit

tests/fuzz/run-bounded.sh build-fuzz 60
