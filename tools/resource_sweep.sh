#!/usr/bin/env bash
# Missing and damaged resources: every packaged resource removed, cut to half its size and cut
# to zero bytes, one at a time, each in a private copy of the resources. The game then plays the
# level the resource belongs to by its hint (a file named for a level, or numbered in a section's
# folder, plays that level; another file in a section's folder that section's first level; any
# other fall_1); the catalog is also tried from the home screen's play button. Each run is classified:
#   won      the level was played to its win
#   lost     the attempt ended in a fail, or never ended
#   message  the game told the player the resource is missing (the notice named in the report)
#   crashed  an abnormal exit: a signal, an exit code other than 0, a sanitizer report
# Lost runs are fine only for the level's own hint file and for the catalog (which names the
# hint's folder): without them nothing plays the level. Those are listed as "expected". Prints one result line per run, then the figures.
#
# Usage: tools/resource_sweep.sh [--quick] [--binary FIZZLE] [--jobs N] [--only FILE:KIND ...]
#   --quick   a handful of chosen resources instead of all
#   --only    just these runs (FILE:KIND, or FILE:KIND:home to tap play on the home screen);
#             KIND is removed, half or zero
# Exit code 0 when no run crashed and every lost run was an expected one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary=""
jobs=14
quick=0
only=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --quick) quick=1 ;;
    --binary) binary="$(realpath "$2")"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --only) only+=("$2"); shift ;;
    -h | --help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "resource_sweep: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
if [[ -z $binary ]]; then
    "$root/tools/build_release.sh"
    binary="$root/build/release/fizzle"
fi
[[ -x "$binary" ]] || { echo "resource_sweep: no game binary at $binary" >&2; exit 2; }

export SWEEP_ASSETS="$root/assets"
export SWEEP_BINARY="$binary"
export SWEEP_TMP
SWEEP_TMP="$(mktemp -d "${TMPDIR:-/tmp}/resources-sweep.XXXXXX")"
trap 'rm -rf "$SWEEP_TMP"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A sanitizer report ends the run with this code, so it cannot pass for a normal exit.
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=87:print_stacktrace=1"
export LSAN_OPTIONS="exitcode=88"

# The level a resource belongs to.
level_for() {
    local file="$1" stem
    stem="$(basename "$file")"
    stem="${stem%%.*}"
    if [[ "$stem" =~ ^[A-Za-z]+_[0-9]+$ && -f "$SWEEP_ASSETS/Scenes/$stem.json" ]]; then
        echo "$stem"
        return
    fi
    local part
    IFS=/ read -ra parts <<<"$file"
    for part in "${parts[@]:0:${#parts[@]}-1}"; do
        if [[ -d "$SWEEP_ASSETS/Hints/Release/$part" && -f "$SWEEP_ASSETS/Scenes/${part}_1.json" ]]; then
            # A numbered file in a section's folder (a level picture) is that level's.
            if [[ "$stem" =~ ^[0-9]+$ && -f "$SWEEP_ASSETS/Scenes/${part}_$stem.json" ]]; then
                echo "${part}_$stem"
            else
                echo "${part}_1"
            fi
            return
        fi
    done
    echo fall_1
}
export -f level_for

# One run: FILE KIND [home]. "home" starts on the home screen and taps play instead.
sweep_one() {
    local file="$1" kind="$2" how="${3:-level}"
    local work
    work="$(mktemp -d "$SWEEP_TMP/run.XXXXXX")"
    # Hard links: a private tree at almost no cost. The damaged file is always a new file, never
    # the linked one written over, so the packaged resources stay as they are.
    cp -al "$SWEEP_ASSETS" "$work/assets"
    local target="$work/assets/$file" size
    size=$(stat -c %s "$SWEEP_ASSETS/$file")
    rm -f "$target"
    case "$kind" in
    removed) ;;
    half) head -c $((size / 2)) "$SWEEP_ASSETS/$file" >"$target" ;;
    zero) : >"$target" ;;
    *) echo "$file $kind - crashed bad-kind"; rm -rf "$work"; return ;;
    esac
    local scene args=()
    if [[ "$how" == home ]]; then
        scene=Home
        # A first run opens the daily reward: close it, tap play, watch what follows.
        args=(--scene Home --click "666,144@2" --click "360,910@3" --seconds 8)
    else
        scene="$(level_for "$file")"
        args=(--scene "$scene" --autoplay-hint)
    fi
    local rc=0
    "$SWEEP_BINARY" --headless --assets "$work/assets" --data-dir "$work/data" --report \
        "${args[@]}" >"$work/out" 2>"$work/err" </dev/null || rc=$?
    local report outcome detail=""
    report="$(tail -n 1 "$work/out")"
    if [[ $rc -ne 0 ]]; then
        outcome=crashed
        detail="exit=$rc"
    elif grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer" "$work/err"; then
        outcome=crashed
        detail=sanitizer
    elif [[ "$report" =~ \"notice\":\"([A-Za-z_]+)\" ]]; then
        outcome=message
        detail="${BASH_REMATCH[1]}"
    elif [[ "$report" == *'"result":"win"'* ]]; then
        outcome=won
    elif [[ "$how" == home && "$report" =~ \"scene\":\"([A-Za-z]+_[0-9]+)\" ]]; then
        # From home the play button reached a level: the catalog still led somewhere playable.
        outcome=won
        detail="played ${BASH_REMATCH[1]}"
    else
        outcome=lost
        [[ "$report" =~ \"result\":\"([a-z]+)\" ]] && detail="${BASH_REMATCH[1]}"
        # Without its hint file, or the catalog that names the hint's folder, nothing plays
        # the level: the fuse burns down.
        if [[ "$file" == "Hints/Release/"*"/$scene.json" || "$file" == LevelConfig/sectionConfig.txt ]]; then
            detail="$detail expected"
        fi
    fi
    echo "$file $kind $scene $outcome $detail"
    if [[ "$outcome" == crashed ]]; then
        mkdir -p "$SWEEP_TMP/crashes"
        cp "$work/err" "$SWEEP_TMP/crashes/$(echo "$file.$kind" | tr / _).err"
    fi
    rm -rf "$work"
}
export -f sweep_one

runs="$SWEEP_TMP/runs"
if [[ ${#only[@]} -gt 0 ]]; then
    for entry in "${only[@]}"; do
        IFS=: read -r file kind how <<<"$entry"
        [[ -f "$SWEEP_ASSETS/$file" ]] || { echo "resource_sweep: no resource $file" >&2; exit 2; }
        echo "$file $kind ${how:-level}"
    done >"$runs"
else
    if [[ $quick -eq 1 ]]; then
        files=(LevelConfig/sectionConfig.txt Scenes/fall_1.json Prefabs/Man.json
            Prefabs/Level/Ground.json Sprites/Level/plank.sprite.json Sprites/Level/plank.svg
            Audio/jumpinwater.ogg Localization/Text/English.txt Hints/Release/fall/fall_1.json)
    else
        mapfile -t files < <(cd "$SWEEP_ASSETS" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    fi
    for file in "${files[@]}"; do
        [[ -f "$SWEEP_ASSETS/$file" ]] || { echo "resource_sweep: no resource $file" >&2; exit 2; }
        for kind in removed half zero; do echo "$file $kind level"; done
    done >"$runs"
    # The catalog is essential for the home screen's play button as well.
    for kind in removed half zero; do echo "LevelConfig/sectionConfig.txt $kind home"; done >>"$runs"
fi

results="$SWEEP_TMP/results"
xargs -a "$runs" -P "$jobs" -n 3 bash -c 'sweep_one "$@"' _ | LC_ALL=C sort >"$results"
cat "$results"
if [[ -d "$SWEEP_TMP/crashes" ]]; then
    for log in "$SWEEP_TMP"/crashes/*; do
        echo "--- $(basename "$log")"
        tail -n 20 "$log"
    done
fi

swept=$(cut -d' ' -f1 "$results" | sort -u | wc -l)
count() { awk -v o="$1" '$4 == o' "$results" | wc -l; }
unexpected=$(awk '$4 == "lost" && $NF != "expected"' "$results" | wc -l)
echo "resources swept: $swept"
echo "runs: $(wc -l <"$results")"
echo "crashes: $(count crashed)"
echo "won: $(count won)"
echo "message shown: $(count message)"
echo "lost (the level's hint file or the catalog): $(($(count lost) - unexpected))"
echo "lost (other): $unexpected"
[[ $(count crashed) -eq 0 && $unexpected -eq 0 ]]
