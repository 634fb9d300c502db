#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them all and prints the table of each figure against the
# limit measured in the same run (bench/README.md says what each one is). With --write the table
# and the machine it came from go into bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >/dev/null
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build/bench/bench/bench_level_bench --benchmark_out="$out/level.json" --benchmark_out_format=json >&2 2>/dev/null
build/bench/bench/bench_startup_bench --benchmark_out="$out/startup.json" --benchmark_out_format=json >&2 2>/dev/null
args=()
[ "${1:-}" = --write ] && args=(--write bench/README.md)
python3 tools/bench_table.py "$out/level.json" "$out/startup.json" "${args[@]}"
