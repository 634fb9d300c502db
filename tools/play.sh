#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target fizzle
exec build/release/fizzle "$@"
