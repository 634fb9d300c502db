#!/usr/bin/env bash
# Hostile stored data: every stored key set to extreme, negative and wrong-typed values. For
# each case the release game starts on a fresh data folder holding that value and runs:
#   home     the normal start (privacy notice already accepted) up to the home screen
#   play     the home screen's play button: the level it continues must be a catalog level
#   level    the level selection of section 0
#   gallery  the hero gallery, opened from the home screen
#   fall_1   the first level, played by its hint: it must be won
# Screenshots go to OUT/shots/CASE-RUN.png, one line per case to OUT/cases.tsv, and the figures
# (one line each) to stdout.
#
# Usage: tools/hostile_data.sh [BINARY] [OUT]    (JOBS=N runs N cases at once; default 4)
set -uo pipefail
self=$(realpath "$0")
if [[ ${1:-} != --case ]]; then
    [[ -n ${1:-} ]] || "$(dirname "$self")/build_release.sh" || exit 1
    bin=$(realpath -m "${1:-$(dirname "$self")/../build/release/fizzle}")
    out=$(realpath -m "${2:-/tmp/hostile}")
fi
jobs=${JOBS:-4}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# KEY|VALUE: VALUE goes to --set-pref KEY=VALUE as it stands ("..." stores text for a key the
# game keeps as a number). "sql:KIND,IVALUE,SVALUE" writes the row straight into the database
# (kind 0 an integer, 1 a text), for values the flag cannot make. @DAY is today's day number;
# @NOW_H, @NOW_S are the clock now in hours and seconds; @FUTURE_* a year ahead.
cases() {
    cat <<'EOF'
LevelPassed|-5
LevelPassed|2147483647
LevelPassed|-2147483648
LevelPassed|"abc"
levelStar_0_0|-5
levelStar_0_0|2147483647
levelStar_0_0|-2147483648
levelStar_0_0|"3"
unlockLevel_0|-5
unlockLevel_0|-1
unlockLevel_0|2147483647
unlockLevel_0|-2147483648
unlockLevel_0|""
unlockLevel_1|2147483647
unlockLevel_1|-5
LastSectionUnlocked|-5
LastSectionUnlocked|2147483647
LastSectionUnlocked|-2147483648
LastSectionUnlocked|"x"
BgMusiceEnable|-1
BgMusiceEnable|2147483647
BgMusiceEnable|"on"
SoundEnable|-1
SoundEnable|"off"
PRIVACYPPSKEY|-5
PRIVACYPPSKEY|2147483647
PRIVACYPPSKEY|"0"
HintCount|-1
HintCount|-5
HintCount|2147483647
HintCount|-2147483648
HintCount|"9"
coin|-1
coin|-5
coin|2147483647
coin|-2147483648
coin|""
coin|"1000"
coin|sql:0,99999999999,
coin|sql:7,1,abc
LastDailyRewardClaim|1e300
LastDailyRewardClaim|-1e300
LastDailyRewardClaim|@FUTURE_H
LastDailyRewardClaim|-100000
LastDailyRewardClaim|nan
LastDailyRewardClaim|inf
LastDailyRewardClaim|abc
LastDailyRewardClaim|
LastDailyRewardClaim|sql:0,5,
DailyRewardClaimCount|-5
DailyRewardClaimCount|15
DailyRewardClaimCount|16
DailyRewardClaimCount|2147483647
DailyRewardClaimCount|-2147483648
DailyRewardClaimCount|"2"
manStyle|999
manStyle|-1
manStyle|
manStyle|abc.def
manStyle|../../../etc/passwd
manStyle|%s%n{}
manStyle|sql:0,3,
unlockedMans|0.junk..999.-1
unlockedMans|
unlockedMans|.
unlockedMans|1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20.21.22.23.24.25.26.27.28.29.30
unlockedMans|../x.%n
unlockedMans|sql:0,7,
VideoWatchedCount|-5
VideoWatchedCount|2147483647
VideoWatchedCount|"1"
HintUsed|-5
HintUsed|"yes"
LotteryUsed|-5
LotteryUsed|2147483647
LotteryUsed|"1"
WinHandShowed|-1
WinHandShowed|"no"
LotteryCount|-5
LotteryCount|2147483647
LotteryCount|-2147483648
LotteryCount|"2"
ManPromoteBeginTime|2147483647
ManPromoteBeginTime|-2147483648
ManPromoteBeginTime|-5
ManPromoteBeginTime|@FUTURE_S
ManPromoteBeginTime|"123"
ManPromoteShowCount|-5
ManPromoteShowCount|2147483647
ManPromoteShowCount|"x"
Localization_lan|Klingon
Localization_lan|
Localization_lan|english
Localization_lan|../../etc/passwd
Localization_lan|English.
Localization_lan|sql:0,1,
PromoteManUnlocked|-5
PromoteManUnlocked|"1"
ManPromoteEnded|-1
ManPromoteEnded|"1"
CollectStarShowCount_@DAY|-5
CollectStarShowCount_@DAY|2147483647
CollectStarShowCount_@DAY|"x"
TimeGoldBeginTime|1e300
TimeGoldBeginTime|-1e300
TimeGoldBeginTime|@FUTURE_S
TimeGoldBeginTime|-100000000000
TimeGoldBeginTime|nan
TimeGoldBeginTime|abc
TimeGoldBeginTime|
TimeGoldBeginTime|sql:0,1,
EOF
}

# Local clock values as the game counts them (local date and time taken as seconds since 1970).
clock() {
    python3 - "$1" <<'PY'
import sys, time, calendar
now = calendar.timegm(time.localtime())
year = 365 * 86400
print({"DAY": now // 86400, "NOW_H": now / 3600, "NOW_S": now,
       "FUTURE_H": (now + year) / 3600, "FUTURE_S": now + year}[sys.argv[1]])
PY
}

expand() {
    local text=$1
    for name in FUTURE_H FUTURE_S NOW_H NOW_S DAY; do
        [[ $text == *"@$name"* ]] && text=${text//@$name/$(clock "$name")}
    done
    printf '%s' "$text"
}

# One run on a fresh data folder: prints "CODE|REPORT" (CODE the exit status).
run_game() {
    local data=$1 key=$2 value=$3
    shift 3
    rm -rf "$data"
    mkdir -p "$data"
    local base=()
    # Start past the one-time screens unless the case is about them.
    [[ $key != PRIVACYPPSKEY ]] && base+=(--set-pref PRIVACYPPSKEY=0)
    [[ $key != LastDailyRewardClaim && $key != DailyRewardClaimCount ]] &&
        base+=(--set-pref "LastDailyRewardClaim=$(clock NOW_H)")
    local set=(--set-pref "$key=$value")
    if [[ $value == sql:* ]]; then
        set=()
        "$bin" --headless --frames 1 --data-dir "$data" "${base[@]}" >/dev/null 2>&1
        IFS=, read -r kind ivalue svalue <<<"${value#sql:}"
        sqlite3 "$data/preferences.db" "INSERT OR REPLACE INTO prefs VALUES('$key', $kind, \
${ivalue:-NULL}, $([[ -n $svalue ]] && printf "'%s'" "$svalue" || echo NULL))"
    fi
    local report code
    "$bin" --headless --data-dir "$data" --report --print-buttons "${base[@]}" "${set[@]}" "$@" \
        >"$data/stdout.txt" 2>"$data/stderr.txt"
    code=$?
    report=$(grep '^{' "$data/stdout.txt" | tail -n 1)
    printf '%s|%s\n' "$code" "$report"
}

field() {
    python3 -c 'import json,sys
try: print(json.loads(sys.argv[1]).get(sys.argv[2], ""))
except Exception: print("")' "$2" "$1"
}

# One case: prints "KEY<TAB>VALUE<TAB>runs<TAB>crashes<TAB>won<TAB>odd<TAB>CASE<TAB>notes".
one_case() {
    local index=$1 key value
    IFS='|' read -r key value <<<"$(cases | sed -n "${index}p")"
    local original=$value
    key=$(expand "$key")
    value=$(expand "$value")
    local shots="$out/shots" data="$out/data/$index" tag
    tag=$(printf '%03d' "$index")
    mkdir -p "$shots"
    local runs=0 crashes=0 won=0 odd=0 notes=""
    # The play run closes what rightly opens first: the daily reward, the privacy notice.
    local toPlay="--click 360,910@1.5"
    [[ $key == LastDailyRewardClaim || $key == DailyRewardClaimCount ]] &&
        toPlay="--click 666,144@1.0 --click 360,910@2.0"
    [[ $key == PRIVACYPPSKEY ]] && toPlay="--click 360,910@1.5 --click 360,910@3.0"
    declare -A args=(
        [home]="--seconds 3 --screenshot $shots/$tag-home.png"
        [play]="--seconds 5 $toPlay"
        [level]="--scene Level --seconds 2 --screenshot $shots/$tag-level.png"
        [gallery]="--seconds 3.5 --click 640,580@1.5 --screenshot $shots/$tag-gallery.png"
        [fall_1]="--scene fall_1 --autoplay-hint --screenshot $shots/$tag-fall_1.png"
    )
    for name in home play level gallery fall_1; do
        local line code report
        # shellcheck disable=SC2086  # the run's flags split at spaces
        line=$(run_game "$data/$name" "$key" "$value" ${args[$name]})
        code=${line%%|*}
        report=${line#*|}
        runs=$((runs + 1))
        if [[ $code != 0 || -z $report ]] || grep -q 'runtime error\|AddressSanitizer' \
            "$data/$name/stderr.txt"; then
            crashes=$((crashes + 1))
            notes+=" $name:crash($code)"
            continue
        fi
        local coins hints scene result
        coins=$(field coins "$report")
        hints=$(field hints "$report")
        scene=$(field scene "$report")
        result=$(field result "$report")
        if ((coins < 0 || hints < 0)); then
            odd=1
            notes+=" $name:coins=$coins,hints=$hints"
        fi
        # A privacy key that reads as "not accepted" rightly stops the start at the notice.
        if [[ $name == play && ! $scene =~ ^fall_[0-9]+$ &&
            ! ($key == PRIVACYPPSKEY && $scene == PrivacyPolicy) ]]; then
            odd=1
            notes+=" play:scene=$scene"
        fi
        # A claim time no clock can read (before 1970, past the year 9999, not a number) leaves
        # today's reward due; one ahead of the clock is the clock set back: not due yet.
        if [[ $name == home && $key == LastDailyRewardClaim ]]; then
            offered=0
            grep -q '^button DialogDailyReward/.*/Claim ' "$data/$name/stdout.txt" && offered=1
            due=1
            [[ $original == @FUTURE_H ]] && due=0
            if ((offered != due)); then
                odd=1
                notes+=" home:daily-reward-offered=$offered"
            fi
        fi
        if [[ $name == fall_1 ]]; then
            if [[ $result == win ]]; then won=1; else notes+=" fall_1:$result"; fi
        fi
    done
    printf '%s\t%s\t%d\t%d\t%d\t%d\t%s\t%s\n' "$key" "$value" "$runs" "$crashes" "$won" "$odd" \
        "$tag" "${notes# }"
}

if [[ ${1:-} == --case ]]; then
    bin=$2 out=$3
    one_case "$4"
    exit 0
fi

[[ -x $bin ]] || { echo "no game binary at $bin" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"
count=$(cases | wc -l)
seq 1 "$count" | xargs -P "$jobs" -I{} "$self" --case "$bin" "$out" {} >"$out/cases.tsv.tmp"
sort -t$'\t' -k1,1 -s "$out/cases.tsv.tmp" >"$out/cases.tsv"
rm -f "$out/cases.tsv.tmp"
rm -rf "$out/data"

awk -F'\t' '
    { keys[$1] = 1; runs += $3; crashes += $4; wins += $5; odd += $6; cases++
      if ($4 > 0 || $5 == 0 || $6 > 0) bad = bad sprintf("  %s %s=%s: %s\n", $7, $1, $2, $8) }
    END {
        printf "hostile keys: %d\n", length(keys)
        printf "hostile values: %d\n", cases
        printf "hostile runs: %d\n", runs
        printf "hostile crashes: %d\n", crashes
        printf "hostile fall_1 wins: %d of %d\n", wins, cases
        printf "hostile odd values shown: %d\n", odd
        if (bad != "") printf "cases that failed:\n%s", bad
    }' "$out/cases.tsv"
echo "screenshots: $out/shots, cases: $out/cases.tsv"
