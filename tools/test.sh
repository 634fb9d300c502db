#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer + UBSan and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIZZLE_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
cd build/asan
ctest --output-on-failure -j "$jobs" --timeout 600
