#!/usr/bin/env bash
# Fuzzes the records for a bounded time over every core:
#   tests/fuzz/run-bounded.sh BUILD_DIR [SECONDS]   (60 seconds unless given; FUZZ_JOBS=N
#   for N cores instead of all)
# BUILD_DIR is a configured build, or a folder to set one up in: with clang++ present, a Clang
# build with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz target is
# built. Without libFuzzer (another compiler) the plain random-input driver runs, one per core.
# The seeds in tests/fuzz/corpus are copied to a scratch corpus; they stay as they are.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build="${1:?usage: run-bounded.sh BUILD_DIR [SECONDS]}"
seconds="${2:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"  # workers, and build jobs

if [ ! -f "$build/CMakeCache.txt" ]; then
  compiler=()
  command -v clang++ >/dev/null && compiler=(-DCMAKE_CXX_COMPILER=clang++)
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDELIX_SANITIZE=ON \
    "${compiler[@]}" >/dev/null
fi
cmake --build "$build" -j"$jobs" --target records_fuzz >/dev/null
fuzz="$build/bin/records_fuzz"
engine="$(cat "$build/tests/fuzz/engine")"

# The scratch corpus and the target's scratch folders, in memory where possible.
work="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/files"
cp "$here"/corpus/* "$work/corpus"/
export RONDELIX_FUZZ_DIR="$work/files"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
if [ "$engine" = libfuzzer ]; then
  "$fuzz" -fork="$jobs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work/corpus" 2>&1 | tail -n 15
  exit "${PIPESTATUS[0]}"
fi
pids=()
for ((i = 1; i <= jobs; ++i)); do
  "$fuzz" -max_total_time="$seconds" -seed="$i" "$work/corpus" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
