#!/usr/bin/env bash
# Ad network faults: plays every reward place of the game headless against a stand-in ad
# network that misbehaves in each of its ways, and checks the coins each run ends with: a
# watched video pays its place exactly once, a video that is not watched pays nothing.
#
#   tools/ad_faults.sh [FIZZLE_BINARY]     (default build/release/fizzle, built first)
#
# Prints one "figure: value" line per figure; exits non-zero if any run granted twice, lost a
# grant or crashed.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then "$here/tools/build_release.sh" || exit 1; fi
bin="${1:-$here/build/release/fizzle}"
[ -x "$bin" ] || { echo "no game binary at $bin" >&2; exit 2; }
work="$(mktemp -d /tmp/ad-faults-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Fault modes and whether a press of a video button earns its reward under them.
modes=(none:1 slow:1 duplicate:1 late-load-failure:1 slow,duplicate:1
       never-loads:0 fail-on-show:0 no-reward:0 no-reward,slow,duplicate:0)

# Reward places: name, seconds of the run, coins a rewarded run ends with, clicks (reference
# pixels 720x1280 at game seconds). Home opens the daily reward on a first day.
places=(
    # The shop's video, pressed twice: 400 coins per watched video.
    "shop|22|800|666,144@1 170,72@2 360,838@3 360,838@12"
    # The daily reward's video: the day's coins tripled (1000 x 3).
    "daily|10|3000|502,1102@1"
)

runs=0 doubles=0 lost=0 crashes=0 checked=0
for place in "${places[@]}"; do
    IFS='|' read -r name seconds paid clicks <<<"$place"
    for entry in "${modes[@]}"; do
        mode="${entry%:*}" pays="${entry##*:}"
        want=$((pays ? paid : 0))
        data="$work/$name-$mode"
        args=(--headless --scene Home --data-dir "$data" --seconds "$seconds" --report
              --set-pref PRIVACYPPSKEY=0
              --ad-faults "$mode")
        for click in $clicks; do args+=(--click "$click"); done
        out="$("$bin" "${args[@]}" 2>"$data.log")"
        code=$?
        runs=$((runs + 1))
        coins="$(printf '%s\n' "$out" | sed -n 's/.*"coins":\(-\?[0-9]*\).*/\1/p' | tail -n1)"
        # What is stored, read back by a second run, must agree with the report.
        stored="$("$bin" --headless --frames 1 --data-dir "$data" --print-pref coin 2>"$data.read" |
                  sed -n 's/^coin=\(-\?[0-9]*\)$/\1/p')"
        # No coin stored yet reads as 0; a store the second run could not read holds nothing.
        grep -q "kept in memory\|was damaged" "$data.read" || stored=${stored:-0}
        if [ "$code" -ne 0 ] || [ -z "$coins" ] || grep -q "runtime error\|AddressSanitizer" "$data.log"; then
            crashes=$((crashes + 1))
            echo "CRASH $name $mode: exit $code" >&2
            continue
        fi
        checked=$((checked + 1))
        # A store that cannot be read back lost what the run reported, as much as one that
        # holds another number.
        [ "$stored" != "$coins" ] && {
            lost=$((lost + 1)); echo "STORED $name $mode: report $coins, stored ${stored:-nothing}" >&2; }
        if [ "$coins" -gt "$want" ]; then
            doubles=$((doubles + 1)); echo "DOUBLE $name $mode: $coins coins, want $want" >&2
        elif [ "$coins" -lt "$want" ]; then
            lost=$((lost + 1)); echo "LOST $name $mode: $coins coins, want $want" >&2
        fi
    done
done

echo "ad fault modes: ${#modes[@]}"
echo "reward places: ${#places[@]}"
echo "runs: $runs"
echo "runs checked: $checked"
echo "double grants: $doubles"
echo "lost grants: $lost"
echo "crashes: $crashes"
[ $((doubles + lost + crashes)) -eq 0 ]
