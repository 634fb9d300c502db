#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer + UBSan and runs all tests
# (and checks that the optimised game builds).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)
# Line tables only (-g1): sanitizer reports keep their file:line, the build stays quick.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DFIZZLE_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# The optimised build the play command uses warns differently; it must stay clean too.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs" --target fizzle
cd build/asan
ctest --output-on-failure -j "$jobs" --timeout 600
