# Small sox building blocks shared by the effect and music recipes. Sourced by make_sounds.sh,
# which sets WORK (a scratch folder) and OUT (the assets/Audio folder).

RATE=44100

# -R: repeatable noise and dither, so every run writes the same samples.
sx() { sox -R -q "$@"; }

# Intermediate files are 32-bit float so that mixing steps keep their headroom.
FLOAT=(-b 32 -e floating-point)

# wav OUT EFFECT... : one synthesized mono channel.
wav() {
    local out=$1
    shift
    sx -r "$RATE" -c 1 -n -c 1 "${FLOAT[@]}" "$out" "$@"
}

# wavn N OUT EFFECT... : N synth channels; the effects must remix them down to one.
wavn() {
    local channels=$1 out=$2
    shift 2
    sx -r "$RATE" -c "$channels" -n -c 1 "${FLOAT[@]}" "$out" "$@"
}

# note NAME -> sox pitch in semitones from A4 ("C4" -> %-9, "F#5" -> %9, "Bb3" -> %-11).
note() {
    local name=$1
    if [[ ! $name =~ ^([A-G])([#b]?)(-?[0-9])$ ]]; then
        echo "bad note name: $name" >&2
        return 1
    fi
    local -A pitchClass=([C]=0 [D]=2 [E]=4 [F]=5 [G]=7 [A]=9 [B]=11)
    local semitone=${pitchClass[${BASH_REMATCH[1]}]}
    [[ ${BASH_REMATCH[2]} == "#" ]] && semitone=$((semitone + 1))
    [[ ${BASH_REMATCH[2]} == "b" ]] && semitone=$((semitone - 1))
    echo "%$((12 * (BASH_REMATCH[3] + 1) + semitone - 69))"
}

# notes NAME... -> the sox pitches, space separated.
notes() {
    local name result=()
    for name in "$@"; do result+=("$(note "$name")"); done
    echo "${result[*]}"
}

# mix OUT IN VOL [IN VOL]... : inputs summed at the given gains, shorter ones padded with silence.
mix() {
    local out=$1 args=()
    shift
    while (($#)); do
        args+=(-v "$2" "$1")
        shift 2
    done
    sx -m "${args[@]}" "${FLOAT[@]}" "$out"
}

# later OUT IN SECONDS : IN preceded by silence.
later() { sx "$2" "${FLOAT[@]}" "$1" pad "$3"; }

# silence OUT LENGTH (sox time: seconds or "<n>s" samples)
silence() { wav "$1" trim 0 "$2"; }

# chain OUT IN... : the inputs one after the other.
chain() {
    local out=$1
    shift
    sx "$@" "${FLOAT[@]}" "$out"
}

# Tuned percussion: the partials of a struck bar, all dying away over LENGTH seconds.
# bell OUT LENGTH NOTE  (partials 1, 2, 3)
bell() {
    local p
    p=$(note "$3")
    wavn 3 "$1" synth "$2" sine "$p" sine "%$((${p#%} + 12))" sine "%$((${p#%} + 19))" \
        remix 1v0.62,2v0.22,3v0.08 fade l 0.002 "$2" "$2"
}

# marimba OUT LENGTH NOTE  (partials 1 and 4: woody rather than glassy)
marimba() {
    local p
    p=$(note "$3")
    wavn 2 "$1" synth "$2" sine "$p" sine "%$((${p#%} + 24))" \
        remix 1v0.8,2v0.12 fade l 0.002 "$2" "$2"
}

# pluck OUT LENGTH NOTE : a soft plucked string.
pluck() {
    wav "$1" synth "$2" pluck "$(note "$3")" lowpass 3500 fade h 0.002 "$2" 0.04
}

# finish IN NAME PEAK_DB [QUALITY] : normalized, edges smoothed, written as Ogg Vorbis.
finish() {
    sx "$1" -r "$RATE" -C "${4:-3}" "$OUT/$2.ogg" norm "$3" fade h 0.001 -0 0.004
}

# secs EXPRESSION -> its value in seconds, e.g. secs "3 * 0.07" -> 0.2100
secs() { awk "BEGIN { printf \"%.4f\", $1 }"; }
