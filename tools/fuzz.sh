#!/bin/sh
# Runs the parsers' libFuzzer targets and prints their figures.
#   tools/fuzz.sh TARGET SECONDS     one target (a name of fuzz/corpus/<TARGET>)
#   tools/fuzz.sh all SECONDS        every target, in parallel, one core each
# Environment: FUZZ_RUNS=N stops a target after N executions instead (SECONDS still bounds it);
# FUZZ_CORES="1 2 3" lists the cores to pin processes to (default: 1..14); FUZZ_WORKERS=N runs
# N processes per target sharing one work corpus (the executions line is their sum).
# The first run configures and builds a clang build in build/fuzz. Each target fuzzes a work
# copy of its seeds in build/fuzz/work/<TARGET> (the repository's seeds stay small); a crash,
# leak, timeout or memory blow-up is kept in fuzz/found/<TARGET> for the tests to replay.
# Inputs go up to 1 MiB (libFuzzer's default stops at 4 KiB, short of any size or depth fault);
# the JSON targets also get a dictionary of JSON structure and of our files' keys, and their work
# corpus gets the large and deep seeds of fuzz/make_seeds.py.
# One line per target: target, executions, exec/s, new faults, peak RSS.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
if [ $# -ne 2 ]; then
    echo "usage: $0 TARGET|all SECONDS" >&2
    exit 2
fi
which=$1
seconds=$2
case $seconds in
    '' | *[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;;
esac

targets=$(ls "$root/fuzz/corpus")
if [ "$which" != all ]; then
    if [ ! -d "$root/fuzz/corpus/$which" ]; then
        # shellcheck disable=SC2086
        echo "no fuzz target $which; targets:" $targets >&2
        exit 2
    fi
    targets=$which
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=OFF -DFIZZLE_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; exit 1; }
fi
programs=
for t in $targets; do programs="$programs fuzz_$t"; done
# One build at a time: several runs of this script may start together.
# shellcheck disable=SC2086
flock "$build.lock" cmake --build "$build" --target $programs -j "${FUZZ_JOBS:-4}" >"$build.build.log" 2>&1 ||
    { tail -40 "$build.build.log" >&2; exit 1; }

is_json_target() {
    case $1 in
        CatalogLine | HintFile | RemoteConfig | SceneFile | SpriteSettings) return 0 ;;
        *) return 1 ;;
    esac
}

# One fuzzing process: target $1 on core $2 as worker $3, its log in build/fuzz/logs.
fuzz_one() {
    t=$1
    runs=
    [ -n "${FUZZ_RUNS:-}" ] && runs="-runs=$FUZZ_RUNS"
    dict=
    is_json_target "$t" && dict="-dict=$root/fuzz/json.dict"
    # shellcheck disable=SC2086
    taskset -c "$2" "$build/fuzz/fuzz_$t" "$build/work/$t" "$root/fuzz/corpus/$t" \
        -max_total_time="$seconds" $runs -max_len=1048576 $dict -rss_limit_mb=2048 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
        >"$build/logs/$t.$3.log" 2>&1 || true
}

# Sums a final stat over the target's worker logs.
stat_sum() {
    cat "$build/logs/$1".*.log | sed -n "s/^stat::$2: *//p" | awk '{ s += $1 } END { print s + 0 }'
}
stat_max() {
    cat "$build/logs/$1".*.log | sed -n "s/^stat::$2: *//p" | awk '$1 > m { m = $1 } END { print m + 0 }'
}

report_one() {
    t=$1
    faults=0
    for a in "$build/artifacts/$t"/*; do
        [ -f "$a" ] || continue
        mkdir -p "$root/fuzz/found/$t"
        cp "$a" "$root/fuzz/found/$t/"
        rm -f "$a"
        faults=$((faults + 1))
    done
    echo "$t executions=$(stat_sum "$t" number_of_executed_units)" \
        "exec_per_s=$(stat_sum "$t" average_exec_per_sec) new_faults=$faults" \
        "peak_rss_mb=$(stat_max "$t" peak_rss_mb)"
}

cores=${FUZZ_CORES:-"1 2 3 4 5 6 7 8 9 10 11 12 13 14"}
workers=${FUZZ_WORKERS:-1}
mkdir -p "$build/logs"
# shellcheck disable=SC2086  # the core list splits into words on purpose
set -- $cores
pids=
for t in $targets; do
    mkdir -p "$build/work/$t" "$build/artifacts/$t"
    rm -f "$build/logs/$t".*.log
    cp -n "$root/fuzz/corpus/$t"/* "$build/work/$t"/ 2>/dev/null || true
    python3 "$root/fuzz/make_seeds.py" "$t" "$build/work/$t"
    w=1
    while [ "$w" -le "$workers" ]; do
        core=$1
        shift
        # shellcheck disable=SC2086
        [ $# -eq 0 ] && set -- $cores
        fuzz_one "$t" "$core" "$w" &
        pids="$pids $!"
        w=$((w + 1))
    done
done
# shellcheck disable=SC2086
wait $pids
for t in $targets; do report_one "$t"; done
