#!/usr/bin/env bash
# Two copies of the game started at the same moment on one fresh data folder, each winning the
# first level of its own section by the level's hint. A copy either plays, or finds the other
# one playing on the folder, says so and stops; no win a copy played may be lost: afterwards the
# folder counts one passed level, one unlocked level and the stars for each copy that won.
#
#   tools/two_copies_trial.sh [TRIES] [BINARY]    (default 12 tries, build/release/fizzle)
#
# Prints one "figure: value" line per figure; exits non-zero when a win was lost or a copy
# crashed.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
tries=${1:-12}
if [[ $# -lt 2 ]]; then "$here/tools/build_release.sh" || exit 1; fi
bin="$(realpath -m "${2:-$here/build/release/fizzle}")"
[[ -x $bin ]] || { echo "no game binary at $bin" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work="$(mktemp -d /tmp/two-copies-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The first level of two sections: (section index, scene).
levels=("0 $("$bin" --list-levels | awk -F'\t' '$1 == "fall" && $2 == 1 { print $3 }')"
        "1 $("$bin" --list-levels | awk -F'\t' '$1 == "catapult" && $2 == 1 { print $3 }')")

pref() { sed -n "s/^$1=//p" <<<"$2"; }
lost=0 crashes=0 bothPlayed=0 oneStopped=0 wins=0
for ((try = 1; try <= tries; ++try)); do
    data="$work/$try"
    mkdir -p "$data"
    "$bin" --headless --data-dir "$data" --set-pref PRIVACYPPSKEY=0 --frames 1 >/dev/null 2>&1
    pids=()
    for entry in "${levels[@]}"; do
        read -r section scene <<<"$entry"
        "$bin" --headless --data-dir "$data" --scene "$scene" --autoplay-hint --report \
            >"$data/out-$section" 2>"$data/err-$section" &
        pids+=($!)
    done
    won=() stopped=0
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}"
        code=$?
        read -r section scene <<<"${levels[$i]}"
        if ((code == 3)); then
            stopped=$((stopped + 1))
        elif ((code != 0)); then
            crashes=$((crashes + 1))
        elif grep -q '"result":"win"' "$data/out-$section"; then
            won+=("$section")
        fi
    done
    ((stopped == 0)) && bothPlayed=$((bothPlayed + 1))
    ((stopped == 1)) && oneStopped=$((oneStopped + 1))
    wins=$((wins + ${#won[@]}))
    stored=$("$bin" --headless --data-dir "$data" --frames 1 --print-pref LevelPassed \
        --print-pref unlockLevel_0 --print-pref unlockLevel_1 --print-pref levelStar_0_0 \
        --print-pref levelStar_1_0 2>/dev/null)
    passed=$(pref LevelPassed "$stored")
    if [[ ${passed:-0} != "${#won[@]}" ]]; then
        lost=$((lost + 1))
        echo "try $try: ${#won[@]} copies won, the folder counts ${passed:-0} levels passed" >&2
    fi
    for section in "${won[@]}"; do
        if [[ $(pref "unlockLevel_$section" "$stored") != 1 ||
              $(pref "levelStar_${section}_0" "$stored") != 3 ]]; then
            lost=$((lost + 1))
            echo "try $try: the win in section $section was not kept" >&2
        fi
    done
done

echo "tries: $tries"
echo "both copies played (one after the other): $bothPlayed"
echo "one copy found the other playing and stopped: $oneStopped"
echo "wins played: $wins"
echo "wins lost: $lost"
echo "crashes: $crashes"
((lost == 0 && crashes == 0))
