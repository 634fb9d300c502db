# The background loop bg_gameplay: eight bars of 4/4 at 105 BPM in C major (C G Am F | C G F G),
# with a soft pad, plucked arpeggios, a bouncing bass, a music-box melody and light percussion.
# At 105 BPM an eighth note is exactly 12600 samples, so the loop is a whole number of beats to
# the sample. Whatever rings past the end (reverb, the last pad chord) is folded back onto the
# start, so the end flows into the beginning. Sourced by make_sounds.sh after synth.sh.

EIGHTH=12600
LOOP_EIGHTHS=64
TAIL_EIGHTHS=16

CHORDS=(C G Am F C G F G)
declare -A PAD=([C]="E3,G3,C4" [G]="D3,G3,B3" [Am]="E3,A3,C4" [F]="F3,A3,C4")
declare -A ARP=([C]="C4 E4 G4 C5" [G]="B3 D4 G4 B4" [Am]="C4 E4 A4 C5" [F]="C4 F4 A4 C5")
declare -A ROOT=([C]=C3 [G]=G2 [Am]=A2 [F]=F2)
declare -A FIFTH=([C]=G3 [G]=D3 [Am]=E3 [F]=C3)
ARP_PATTERN=(0 1 2 1 3 2 1 2)

# One "START LENGTH NOTE" line per note, in eighths from the loop start.
MELODY=(
    "0 2 G5" "2 2 E5" "4 2 G5" "6 2 C6"
    "8 3 B5" "11 1 A5" "12 4 G5"
    "16 2 A5" "18 2 C6" "20 3 E6" "23 1 D6"
    "24 2 C6" "26 2 A5" "28 4 F5"
    "32 2 E5" "34 2 G5" "36 2 C6" "38 2 E6"
    "40 3 D6" "43 1 C6" "44 2 B5" "46 2 G5"
    "48 2 A5" "50 2 C6" "52 2 F6" "54 2 E6"
    "56 3 D6" "59 1 C6" "60 4 B5"
)

# Instruments: INSTRUMENT OUT SAMPLES NOTE... (the lane trims or pads to SAMPLES).
m_pad() {
    local out=$1 n=$2
    shift 2
    wavn 3 "$out" synth "${n}s" sine "$(note "$1")" sine "$(note "$2")" sine "$(note "$3")" \
        remix 1v0.25,2v0.25,3v0.25 lowpass 1500 fade q 0.35 "${n}s" 0.9
}
m_arp() { wav "$1" synth "$2s" pluck "$(note "$3")" lowpass 3000 fade h 0.002 "$2s" 0.05; }
m_bass() {
    wav "$1" synth "$2s" triangle "$(note "$3")" lowpass 750 fade h 0.004 "$2s" "$(($2 * 6 / 10))s"
}
m_bell() { bell "$1" "$2s" "$3"; }
m_kick() { wav "$1" synth 0.22 sine 125:48 fade l 0.002 0.22 0.2; }
m_shaker() {
    wav "$1" synth 0.06 whitenoise vol 0.5 highpass 6500 lowpass 11000 fade q 0.004 0.06 0.05
}

# fit OUT IN SAMPLES : IN cut or padded with silence to exactly SAMPLES.
fit() {
    local have
    have=$(sox --i -s "$2")
    if ((have < $3)); then
        sx "$2" "${FLOAT[@]}" "$1" pad 0 "$(($3 - have))s"
    else
        sx "$2" "${FLOAT[@]}" "$1" trim 0 "$3s"
    fi
}

# lane OUT INSTRUMENT EVENT... : the notes of one voice in sequence, EVENT = "START LENGTH
# NOTE[,NOTE...]" in eighths; the result is the loop plus its tail long.
lane() {
    local out=$1 instrument=$2
    shift 2
    local pos=0 i=0 total=$((LOOP_EIGHTHS + TAIL_EIGHTHS)) parts=() event start length names chord
    for event in "$@"; do
        read -r start length names <<<"$event"
        if ((start < pos || start + length > total)); then
            echo "lane $out: note at eighth $start does not fit" >&2
            return 1
        fi
        if ((start > pos)); then
            silence "$out.gap$i.wav" "$(((start - pos) * EIGHTH))s"
            parts+=("$out.gap$i.wav")
        fi
        IFS=, read -ra chord <<<"$names"
        "$instrument" "$out.raw$i.wav" $((length * EIGHTH)) "${chord[@]}"
        fit "$out.n$i.wav" "$out.raw$i.wav" $((length * EIGHTH))
        parts+=("$out.n$i.wav")
        pos=$((start + length))
        i=$((i + 1))
    done
    if ((pos < total)); then
        silence "$out.end.wav" "$(((total - pos) * EIGHTH))s"
        parts+=("$out.end.wav")
    fi
    chain "$out" "${parts[@]}"
}

# stereo OUT IN LEFT RIGHT : a mono voice placed in the stereo field.
stereo() { sx "$2" -c 2 "${FLOAT[@]}" "$1" remix "1v$3" "1v$4"; }

make_music() {
    local w=$WORK/music bar chord bass=() arp=() kick=() shaker=() i b0
    local pad_even=() pad_odd=() tones
    for bar in "${!CHORDS[@]}"; do
        chord=${CHORDS[$bar]}
        b0=$((bar * 8))
        # Pad chords last a bar and a quarter, alternating lanes so that they overlap.
        if ((bar % 2 == 0)); then
            pad_even+=("$b0 10 ${PAD[$chord]}")
        else
            pad_odd+=("$b0 10 ${PAD[$chord]}")
        fi
        read -ra tones <<<"${ARP[$chord]}"
        for i in "${!ARP_PATTERN[@]}"; do
            arp+=("$((b0 + i)) 1 ${tones[${ARP_PATTERN[$i]}]}")
        done
        bass+=("$b0 3 ${ROOT[$chord]}" "$((b0 + 3)) 1 ${ROOT[$chord]}"
            "$((b0 + 4)) 2 ${FIFTH[$chord]}" "$((b0 + 6)) 2 ${ROOT[$chord]}")
        kick+=("$b0 4 C2" "$((b0 + 4)) 4 C2")
        for i in 1 3 5 7; do shaker+=("$((b0 + i)) 1 C2"); done
    done

    lane "${w}_pad_even.wav" m_pad "${pad_even[@]}"
    lane "${w}_pad_odd.wav" m_pad "${pad_odd[@]}"
    lane "${w}_arp.wav" m_arp "${arp[@]}"
    lane "${w}_bass.wav" m_bass "${bass[@]}"
    lane "${w}_melody.wav" m_bell "${MELODY[@]}"
    lane "${w}_kick.wav" m_kick "${kick[@]}"
    lane "${w}_shaker.wav" m_shaker "${shaker[@]}"

    mix "${w}_pad.wav" "${w}_pad_even.wav" 0.6 "${w}_pad_odd.wav" 0.6
    stereo "${w}_pad_st.wav" "${w}_pad.wav" 0.8 0.8
    stereo "${w}_arp_st.wav" "${w}_arp.wav" 0.85 0.55
    stereo "${w}_melody_st.wav" "${w}_melody.wav" 0.6 0.85
    stereo "${w}_bass_st.wav" "${w}_bass.wav" 0.8 0.8
    stereo "${w}_kick_st.wav" "${w}_kick.wav" 0.8 0.8
    stereo "${w}_shaker_st.wav" "${w}_shaker.wav" 0.45 0.75

    mix "${w}_tonal.wav" "${w}_pad_st.wav" 0.35 "${w}_arp_st.wav" 0.3 "${w}_melody_st.wav" 0.4
    sx "${w}_tonal.wav" "${FLOAT[@]}" "${w}_wet.wav" reverb 45 50 80 100
    mix "${w}_full.wav" "${w}_wet.wav" 0.6 "${w}_bass_st.wav" 0.25 "${w}_kick_st.wav" 0.2 \
        "${w}_shaker_st.wav" 0.06

    local loop=$((LOOP_EIGHTHS * EIGHTH))
    sx "${w}_full.wav" "${FLOAT[@]}" "${w}_loop.wav" trim 0 "${loop}s"
    sx "${w}_full.wav" "${FLOAT[@]}" "${w}_tail.wav" trim "${loop}s"
    mix "${w}_folded.wav" "${w}_loop.wav" 0.8 "${w}_tail.wav" 0.8
    finish "${w}_folded.wav" bg_gameplay -4 3
}
