#!/usr/bin/env bash
# Synthesizes the game's sound effects and background loop into assets/Audio/ as Ogg Vorbis
# (effects mono, the loop stereo, 44.1 kHz). Needs only sox; sox runs in repeatable mode, so a
# re-run writes the same files, and the game ships the committed results without needing sox.
#
#   tools/make_sounds.sh            regenerate everything and print a level/duration check
#   tools/make_sounds.sh win fail   regenerate only these effects
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
OUT=${FIZZLE_AUDIO_OUT:-$here/../assets/Audio}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# shellcheck source=sounds/synth.sh
source "$here/sounds/synth.sh"
# shellcheck source=sounds/effects.sh
source "$here/sounds/effects.sh"
# shellcheck source=sounds/music.sh
source "$here/sounds/music.sh"

command -v sox >/dev/null || { echo "make_sounds: sox is not installed" >&2; exit 1; }

targets=("$@")
((${#targets[@]})) || targets=("${EFFECTS[@]}" bg_gameplay)

for name in "${targets[@]}"; do
    if [[ $name == bg_gameplay ]]; then
        make_music
    elif declare -F "fx_$name" >/dev/null; then
        "fx_$name"
    else
        echo "make_sounds: unknown sound '$name'" >&2
        exit 1
    fi
done

# The check: every file decodes, effects last 0.1-1.5 s, the loop is a whole number of beats, and
# nothing reaches full scale.
failed=0
printf '%-16s %8s %9s %3s %7s %7s\n' name seconds samples ch peak size
for name in "${targets[@]}"; do
    file=$OUT/$name.ogg
    samples=$(sox --i -s "$file")
    channels=$(sox --i -c "$file")
    seconds=$(awk -v s="$samples" 'BEGIN { printf "%.3f", s / 44100 }')
    peak=$(sox "$file" -n stat 2>&1 | awk '/Maximum amplitude/ { max = $3 } /Minimum amplitude/ {
        min = -$3 } END { printf "%.3f", (max > min ? max : min) }')
    printf '%-16s %8s %9s %3s %7s %6sk\n' "$name" "$seconds" "$samples" "$channels" "$peak" \
        $(($(stat -c %s "$file") / 1024))
    if awk -v p="$peak" 'BEGIN { exit !(p >= 0.99) }'; then
        echo "  $name: peak $peak is at full scale" >&2
        failed=1
    fi
    if [[ $name == bg_gameplay ]]; then
        ((samples % (2 * EIGHTH) == 0)) || { echo "  $name: not a whole number of beats" >&2; failed=1; }
    elif awk -v s="$seconds" 'BEGIN { exit !(s < 0.1 || s > 1.5) }'; then
        echo "  $name: $seconds s is outside 0.1-1.5 s" >&2
        failed=1
    fi
done
echo "total: $(du -ck "$OUT"/*.ogg | tail -1 | cut -f1) KiB"
exit "$failed"
