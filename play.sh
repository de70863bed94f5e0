#!/usr/bin/env bash
# Sets up a Debian machine, builds Rondelix and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target rondelix
exec build/bin/rondelix
