#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer + UBSan and runs all tests
# (and checks that the optimised game builds).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIZZLE_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# The optimised build the play command uses warns differently; it must stay clean too.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs" --target fizzle
cd build/asan
ctest --output-on-failure -j "$jobs" --timeout 600
