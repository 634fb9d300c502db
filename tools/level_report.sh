#!/usr/bin/env bash
# Measures every catalog level's difficulty with the solver and prints one Markdown table:
# tappable objects, hint length, winning sequences found, their share of all sequences tried,
# and whether tapping everything at once wins (a level that this wins is no puzzle).
#
#   tools/level_report.sh [SOLVER FLAGS...]     e.g. --solve-taps 3 --solve-moments 0.5:0.5:4
#
# Run it after changing a level. Builds the optimised binary first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >/dev/null
tools/build_release.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
game=build/release/fizzle

echo "| level | tappable | hint taps | wins found | share | trivial | shortest |"
echo "|---|---|---|---|---|---|---|"
while IFS=$'\t' read -r section _ scene; do
  out=$("$game" --solve "$scene" "$@" 2>/dev/null) || { echo "| $scene | no scene | | | | | |"; continue; }
  tappable=$(sed -n 's/^[^:]*: \([0-9]*\) tappable objects.*/\1/p' <<<"$out")
  wins=$(sed -n 's/.* sequences, \([0-9]*\) win (\([0-9.]*%\)).*/\1/p' <<<"$out")
  share=$(sed -n 's/.* sequences, [0-9]* win (\([0-9.]*%\)).*/\1/p' <<<"$out")
  grep -q '^all at once: wins' <<<"$out" && trivial=yes || trivial=no
  shortest=$(sed -n 's/^shortest: //p' <<<"$out")
  hint=assets/Hints/Release/$section/$scene.json
  taps=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["hints"]))' "$hint" 2>/dev/null || echo "none")
  echo "| $scene | $tappable | $taps | $wins | $share | $trivial | $shortest |"
done < <("$game" --list-levels)
