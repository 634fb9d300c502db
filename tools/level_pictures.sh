#!/usr/bin/env bash
# Renders every level of the catalog (assets/LevelConfig/sectionConfig.txt) as its level
# select picture, assets/LevelConfig/LevelImg/<section>/<scene number>.png, and every section's
# card picture, assets/LevelConfig/SectionImg/<section>.png (a square of the level named for it
# in assets/LevelConfig/SectionImg/covers.txt, "<section> <scene number>" lines, else of its
# first level), with the optimised game binary (built first when needed). Extra arguments go to
# every level render, e.g. --picture-width 360.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build_release.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

game=build/release/fizzle
out=assets/LevelConfig/LevelImg
sections_out=assets/LevelConfig/SectionImg
covers=$sections_out/covers.txt
# The renders keep their preferences away from the player's.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

levels=$("$game" --list-levels)
if [ -z "$levels" ]; then
  echo "level_pictures: the catalog lists no levels" >&2
  exit 1
fi
cover_of() {
  [ -f "$covers" ] && awk -v s="$1" '$1 == s { print $2; exit }' "$covers"
}

count=0
sections=0
declare -A pictured
while IFS=$'\t' read -r section number scene; do
  # The catalog names folders and files: nothing in it may point outside the picture folder.
  if [[ ! "$section" =~ ^[A-Za-z0-9_-]+$ || ! "$number" =~ ^[0-9]+$ ]]; then
    echo "level_pictures: skipping '$section' '$number': not a plain section name and number" >&2
    continue
  fi
  "$game" --scene "$scene" --data-dir "$data" --level-picture "$out/$section/$number.png" "$@" \
    < /dev/null \
    2> "$data/log" || { cat "$data/log" >&2; exit 1; }
  count=$((count + 1))
  cover=$(cover_of "$section")
  if [ -z "${pictured[$section]:-}" ] && { [ -z "$cover" ] || [ "$cover" = "$number" ]; }; then
    "$game" --scene "$scene" --data-dir "$data" --section-picture "$sections_out/$section.png" \
      < /dev/null 2> "$data/log" || { cat "$data/log" >&2; exit 1; }
    pictured[$section]=1
    sections=$((sections + 1))
  fi
done <<< "$levels"
echo "level_pictures: $count level pictures in $out, $sections section pictures in $sections_out"
