#!/usr/bin/env bash
# The progress store against damage it did not cause:
#   bitrot  a byte flipped at a random place of a store with progress, ROUNDS times (default
#           500): every row SQLite can still read must be kept, with its value
#   disk    the disk filling and freeing again and again while progress is written, and runs on
#           a folder that cannot be written, ROUNDS of them (default 100): whenever the store
#           says all is saved the file holds it, and the last saved value of each key is read
#           back
# Prints the figures, one a line; exits non-zero on any fault.
#
# Usage: tools/store_trials.sh bitrot|disk [ROUNDS] [--seed S]
# Builds the optimised trial program in build/release when it is missing or stale.
set -euo pipefail
cd "$(dirname "$0")/.."
trial=${1:?usage: tools/store_trials.sh bitrot|disk [ROUNDS] [--seed S]}
shift
rounds=${1:-}
[[ -n $rounds && $rounds != --* ]] && shift || rounds=$([[ $trial == bitrot ]] && echo 500 || echo 100)
tools/build_release.sh fizzle_store_trial
exec build/release/tools/trials/store/fizzle_store_trial "$trial" "$rounds" "$@" 2>/dev/null
