#!/usr/bin/env bash
# Crash trials of the progress store: N writers (default 1000) each write a seeded storm of
# progress (stars, coins, hints, level and hero unlocks, the selected hero) through the game's
# managers and are killed with SIGKILL after a seeded number of acknowledged writes (1..MAX_ACKS,
# default 1500: most kills come after the write-ahead log was checkpointed) and a seeded spin of
# 0..MAX_DELAY_US microseconds (default 2000: kills land anywhere inside a write). Each store is
# then reopened and every acknowledged value read back. Prints the figures, one a line; exits
# non-zero when anything was lost (failed trials keep their folders, named in the output).
# JOBS trials run side by side (default: the number of processors).
#
# Usage: tools/crash_trials.sh [N] [--seed S] [--work-dir DIR]
# Builds the optimised trial program in build/release when it is missing or stale.
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-1000}
shift || true
tools/build_release.sh fizzle_crash_trial
build=build/release
exec "$build/tools/trials/crash/fizzle_crash_trial" trials "$trials" \
    --max-acks "${MAX_ACKS:-1500}" --max-delay-us "${MAX_DELAY_US:-2000}" \
    --jobs "${JOBS:-$(nproc)}" "$@"
