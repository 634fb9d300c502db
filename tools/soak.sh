#!/usr/bin/env bash
# The soak trial: every catalog level played by its hint ROUNDS times (default 50) in one
# headless process, with pauses, retries, dialogs and screen changes between them. Prints one
# figure a line (rounds, wins, resident memory after the first and the last round, each count
# the game holds); fails when a level is not won, a count grows or memory grows over 5%.
#   tools/soak.sh [ROUNDS] [LEVEL_SCENE...]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-50}"
shift || true
tools/build_release.sh fizzle_soak
# Headless video and silent audio, as every headless run of the game.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec build/release/tools/trials/soak/fizzle_soak "$rounds" "$@"
