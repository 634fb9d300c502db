#!/usr/bin/env bash
# Builds the optimised game (and any other TARGET named, such as a trial program) in
# build/release, the one release build every script here uses. Quiet unless it fails.
#   tools/build_release.sh [TARGET...]      (default: fizzle)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF \
    -DFIZZLE_BENCH=OFF >/dev/null
log=build/release/last-build.log
echo "building ${*:-fizzle} in build/release (log: $log)" >&2
cmake --build build/release -j "$(nproc)" --target "${@:-fizzle}" >"$log" 2>&1 ||
    { tail -40 "$log" >&2; exit 1; }
