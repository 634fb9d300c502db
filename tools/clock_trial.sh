#!/usr/bin/env bash
# The device clock moved back and forth, as a player who wants the daily reward again would set
# it: every run of the game starts with the clock at real time or set back by an hour, a day, a
# day and an hour, a month or a year (--clock-offset), and claims whatever the home screen
# offers. In one real day at most one daily reward may be paid, and a level won with the clock
# set back finds no time gold to claim.
#
#   tools/clock_trial.sh [--quick] [BINARY]    (default build/release/fizzle, built first)
#
# --quick makes 6 moves instead of 100. Prints one "figure: value" line per figure; exits
# non-zero when a reward was paid twice, time gold was paid at a clock set back, or a run
# crashed.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
moves=100
if [[ ${1:-} == --quick ]]; then
    moves=6
    shift
fi
if [[ $# -eq 0 ]]; then "$here/tools/build_release.sh" || exit 1; fi
bin="$(realpath -m "${1:-$here/build/release/fizzle}")"
[[ -x $bin ]] || { echo "no game binary at $bin" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work="$(mktemp -d /tmp/clock-trial-XXXXXX)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

day=86400
backs=(3600 $day $((day + 3600)) $((30 * day)) $((365 * day)))
RANDOM=20270103  # the same moves every time

crashes=0
# Runs the game on the data folder; prints its stdout. A crash is counted.
game() {
    local out code
    out=$("$bin" --headless --data-dir "$data" --report --print-buttons "$@" 2>"$work/err")
    code=$?
    ((code > 1)) && crashes=$((crashes + 1))
    printf '%s\n' "$out"
}
coins() { sed -n 's/.*"coins":\([0-9-]*\).*/\1/p' <<<"$1" | tail -n 1; }
button() { sed -n "s|^button .*/$1 \\([0-9]*,[0-9]*\\)\$|\\1|p" <<<"$2" | head -n 1; }

# The idle gold began to accrue now, at real time (the game's clock: local time as seconds).
now=$(python3 -c 'import calendar, time; print(calendar.timegm(time.localtime()))')
game --set-pref PRIVACYPPSKEY=0 --set-pref "TimeGoldBeginTime=$now" --frames 1 >/dev/null
claims=0 backClaims=0 goldRuns=0 goldPaid=0
for ((move = 0; move <= moves; ++move)); do
    # Real time first, then back and forth: set back, real time again, set back, ...
    offset=0
    ((move % 2 == 1)) && offset=-${backs[RANDOM % ${#backs[@]}]}
    look=$(game --scene Home --clock-offset "$offset" --seconds 1.5)
    claim=$(button Claim "$look")
    if [[ -n $claim ]]; then
        paid=$(game --scene Home --clock-offset "$offset" --click "$claim@1.0" --seconds 3)
        if (($(coins "$paid") > $(coins "$look"))); then
            claims=$((claims + 1))
            ((offset != 0)) && backClaims=$((backClaims + 1))
        fi
    fi
    if ((offset != 0)); then
        # A level won with the clock set back: its time gold pile is empty.
        won=$(game --scene fall_3 --clock-offset "$offset" --autoplay-hint)
        gold=$(button TimeGold "$won")
        before=$(coins "$won")
        if [[ -n $gold ]]; then
            settled=$(sed -n 's/.*"runTime":\([0-9.]*\).*/\1/p' <<<"$won")
            clicked=$(game --scene fall_3 --clock-offset "$offset" --autoplay-hint \
                --click "$gold@$settled" --seconds "$(awk -v t="$settled" 'BEGIN { print t + 2 }')")
            goldRuns=$((goldRuns + 1))
            # Paid at once, or offered through the triple-coins dialog.
            if (($(coins "$clicked") > before)) || [[ $clicked == *DialogLotteryTripple* ]]; then
                goldPaid=$((goldPaid + 1))
            fi
        fi
    fi
done

echo "clock moves: $moves"
echo "daily rewards claimed: $claims (at most 1 in a real day)"
echo "claimed with the clock set back: $backClaims"
echo "levels won with the clock set back whose time gold was clicked: $goldRuns"
echo "time gold paid with the clock set back: $goldPaid"
echo "crashes: $crashes"
((claims <= 1 && goldPaid == 0 && crashes == 0))
