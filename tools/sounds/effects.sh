# The nineteen sound effects, one recipe each. Sourced by make_sounds.sh after synth.sh.
# Each recipe writes $OUT/<name>.ogg; scratch files go to $WORK/<name>_*.wav.

# The hero explodes: a low rumble of noise under a falling thump and a short crack.
fx_boom() {
    local w=$WORK/boom
    wav "${w}_rumble.wav" synth 1.3 brownnoise vol 0.6 lowpass 380 lowpass 240 fade l 0.004 1.3 1.26
    wavn 2 "${w}_thump.wav" synth 0.7 sine 110:38 sine 220:76 remix 1v0.75,2v0.22 \
        fade l 0.002 0.7 0.68
    wav "${w}_crack.wav" synth 0.14 pinknoise vol 0.5 lowpass 2600 fade l 0.001 0.14 0.135
    mix "${w}.wav" "${w}_rumble.wav" 0.5 "${w}_thump.wav" 0.45 "${w}_crack.wav" 0.18
    finish "${w}.wav" boom -1.5
}

# A UI button: a short, soft, falling "tock".
fx_button() {
    local w=$WORK/button
    wavn 2 "${w}.wav" synth 0.1 sine 1250:720 sine 2500:1440 remix 1v0.8,2v0.12 \
        fade l 0.001 0.1 0.095
    finish "${w}.wav" button -4
}

# The hero reaches the water: a plop, a splash of band-limited noise, then two bubbles.
fx_jumpinwater() {
    local w=$WORK/jumpinwater
    wav "${w}_plop.wav" synth 0.16 sine 620:160 fade l 0.002 0.16 0.15
    wav "${w}_splash.wav" synth 0.9 pinknoise vol 0.5 highpass 350 lowpass 3800 lowpass 3800 \
        fade l 0.015 0.9 0.85
    wav "${w}_b1.wav" synth 0.07 sine 520:1300 fade h 0.003 0.07 0.05
    wav "${w}_b2.wav" synth 0.06 sine 700:1600 fade h 0.003 0.06 0.045
    later "${w}_splash_late.wav" "${w}_splash.wav" 0.02
    later "${w}_b1_late.wav" "${w}_b1.wav" 0.42
    later "${w}_b2_late.wav" "${w}_b2.wav" 0.6
    mix "${w}.wav" "${w}_plop.wav" 0.9 "${w}_splash_late.wav" 0.75 \
        "${w}_b1_late.wav" 0.35 "${w}_b2_late.wav" 0.28
    finish "${w}.wav" jumpinwater -2
}

# A star lands: a bright two-note chime with a little shimmer.
fx_star() {
    local w=$WORK/star
    bell "${w}_1.wav" 0.6 E6
    bell "${w}_2.wav" 0.55 B6
    later "${w}_2_late.wav" "${w}_2.wav" 0.07
    mix "${w}_dry.wav" "${w}_1.wav" 0.7 "${w}_2_late.wav" 0.6
    sx "${w}_dry.wav" "${w}.wav" tremolo 18 25
    finish "${w}.wav" star -3
}

# A balloon bursts: a very short noise snap over a tiny low thump.
fx_ballon() {
    local w=$WORK/ballon
    wav "${w}_snap.wav" synth 0.05 whitenoise vol 0.5 highpass 900 lowpass 7000 fade l 0.0005 0.05 0.049
    wav "${w}_thump.wav" synth 0.13 sine 210:70 fade l 0.001 0.13 0.125
    mix "${w}.wav" "${w}_snap.wav" 0.6 "${w}_thump.wav" 0.4
    finish "${w}.wav" ballon -2
}

# A dialog pops up: a quick rising "bloop".
fx_popup() {
    local w=$WORK/popup
    wavn 2 "${w}.wav" synth 0.22 sine 330:900 sine 660:1800 remix 1v0.8,2v0.15 \
        fade q 0.006 0.22 0.13
    finish "${w}.wav" popup -4
}

# A hero is unlocked: a fast sparkling arpeggio over a swelling chord.
fx_characterunlock() {
    local w=$WORK/characterunlock parts=() i=0 n
    for n in C6 E6 G6 C7 E7; do
        bell "${w}_n$i.wav" 1.0 "$n"
        later "${w}_n${i}_late.wav" "${w}_n$i.wav" "$(secs "$i * 0.07")"
        parts+=("${w}_n${i}_late.wav" 0.3)
        i=$((i + 1))
    done
    wavn 3 "${w}_pad.wav" synth 1.4 sine "$(note C5)" sine "$(note E5)" sine "$(note G5)" \
        remix 1v0.3,2v0.3,3v0.3 fade q 0.35 1.4 0.7
    mix "${w}_dry.wav" "${parts[@]}" "${w}_pad.wav" 0.25
    sx "${w}_dry.wav" "${w}.wav" reverb 40 50 60
    finish "${w}.wav" characterunlock -3
}

# The lottery wheel spins: ticks that slow down, then a soft ding as it settles.
fx_freeprize() {
    local w=$WORK/freeprize parts=() gap=0.035 i
    wavn 2 "${w}_tick.wav" synth 0.022 sine 2300 sine 3450 remix 1v0.7,2v0.2 fade l 0.0005 0.022 0.021
    for i in $(seq 1 16); do
        silence "${w}_gap$i.wav" "$gap"
        parts+=("${w}_tick.wav" "${w}_gap$i.wav")
        gap=$(awk -v g="$gap" 'BEGIN { printf "%.4f", g * 1.12 }')
    done
    chain "${w}_ticks.wav" "${parts[@]}"
    marimba "${w}_ding.wav" 0.4 G6
    later "${w}_ding_late.wav" "${w}_ding.wav" 1.08
    mix "${w}.wav" "${w}_ticks.wav" 0.6 "${w}_ding_late.wav" 0.5
    sx "${w}.wav" "${w}_trim.wav" trim 0 1.48
    finish "${w}_trim.wav" freeprize -4
}

# Coins: the classic two-step "bling", softened.
fx_coins() {
    local w=$WORK/coins
    wavn 2 "${w}_1.wav" synth 0.075 square "$(note B5)" sine "$(note B5)" remix 1v0.25,2v0.6 \
        lowpass 4500 fade h 0.002 0.075 0.01
    wavn 2 "${w}_2.wav" synth 0.38 square "$(note E6)" sine "$(note E6)" remix 1v0.25,2v0.6 \
        lowpass 4500 fade l 0.002 0.38 0.36
    chain "${w}.wav" "${w}_1.wav" "${w}_2.wav"
    finish "${w}.wav" coins -5
}

# A hint is earned: two woody notes a fourth apart.
fx_hints() {
    local w=$WORK/hints
    marimba "${w}_1.wav" 0.35 G5
    marimba "${w}_2.wav" 0.45 C6
    later "${w}_2_late.wav" "${w}_2.wav" 0.11
    mix "${w}.wav" "${w}_1.wav" 0.7 "${w}_2_late.wav" 0.7
    finish "${w}.wav" hints -3
}

# Triple reward: three rising dings, then a full chord.
fx_rewardx3() {
    local w=$WORK/rewardx3 parts=() i=0 n
    for n in C6 E6 G6; do
        bell "${w}_n$i.wav" 0.3 "$n"
        later "${w}_n${i}_late.wav" "${w}_n$i.wav" "$(secs "$i * 0.12")"
        parts+=("${w}_n${i}_late.wav" 0.4)
        i=$((i + 1))
    done
    for n in C6 E6 G6 C7; do
        bell "${w}_c$i.wav" 0.85 "$n"
        later "${w}_c${i}_late.wav" "${w}_c$i.wav" 0.38
        parts+=("${w}_c${i}_late.wav" 0.2)
        i=$((i + 1))
    done
    mix "${w}_dry.wav" "${parts[@]}"
    sx "${w}_dry.wav" "${w}.wav" reverb 30 50 50
    finish "${w}.wav" rewardx3 -3
}

# Rain on the hero's head: a soft hiss with a few drops.
fx_rain() {
    local w=$WORK/rain parts=() t
    wav "${w}_hiss.wav" synth 1.4 pinknoise vol 0.5 highpass 1400 lowpass 6500 tremolo 7 30 \
        fade q 0.25 1.4 0.5
    for t in 0.12 0.31 0.47 0.66 0.83 1.02; do
        wav "${w}_drop$t.wav" synth 0.03 sine 2600:1500 fade l 0.001 0.03 0.028
        later "${w}_drop${t}_late.wav" "${w}_drop$t.wav" "$t"
        parts+=("${w}_drop${t}_late.wav" 0.12)
    done
    mix "${w}.wav" "${w}_hiss.wav" 0.8 "${parts[@]}"
    finish "${w}.wav" rain -6
}

# A tappable object is tapped away: a dry woodblock knock.
fx_redClick() {
    local w=$WORK/redClick
    wavn 2 "${w}.wav" synth 0.12 sine 540 sine 1380 remix 1v0.7,2v0.3 fade l 0.0008 0.12 0.115
    finish "${w}.wav" redClick -3
}

# The level is won: an ascending plucked arpeggio that rings out into a chord.
fx_win() {
    local w=$WORK/win parts=() i=0 n
    for n in C5 E5 G5 C6; do
        pluck "${w}_p$i.wav" 0.5 "$n"
        later "${w}_p${i}_late.wav" "${w}_p$i.wav" "$(secs "$i * 0.12")"
        parts+=("${w}_p${i}_late.wav" 0.4)
        i=$((i + 1))
    done
    for n in C5 E5 G5 C6; do
        bell "${w}_c$i.wav" 1.0 "$n"
        later "${w}_c${i}_late.wav" "${w}_c$i.wav" 0.48
        parts+=("${w}_c${i}_late.wav" 0.2)
        i=$((i + 1))
    done
    mix "${w}_dry.wav" "${parts[@]}"
    sx "${w}_dry.wav" "${w}.wav" reverb 35 50 60
    finish "${w}.wav" win -2
}

# The level is lost: a descending minor line ending on a long, wavering low note.
fx_fail() {
    local w=$WORK/fail i=0 n parts=()
    for n in G4 Eb4 C4; do
        wav "${w}_n$i.wav" synth 0.26 triangle "$(note "$n")" vol 0.6 lowpass 1800 fade h 0.01 0.26 0.08
        parts+=("${w}_n$i.wav")
        i=$((i + 1))
    done
    wav "${w}_last.wav" synth 0.72 triangle "$(note B3)" vol 0.6 lowpass 1400 tremolo 6 45 fade h 0.01 0.72 0.5
    chain "${w}_dry.wav" "${parts[@]}" "${w}_last.wav"
    sx "${w}_dry.wav" "${w}.wav" reverb 25 60 40
    finish "${w}.wav" fail -3
}

# A balloon is generated: two quick rising blips.
fx_bubble() {
    local w=$WORK/bubble
    wav "${w}_1.wav" synth 0.1 sine 300:1400 fade h 0.003 0.1 0.05
    wav "${w}_2.wav" synth 0.08 sine 480:1900 fade h 0.003 0.08 0.04
    later "${w}_2_late.wav" "${w}_2.wav" 0.075
    mix "${w}.wav" "${w}_1.wav" 0.8 "${w}_2_late.wav" 0.5
    finish "${w}.wav" bubble -4
}

# A spring fires: a falling, wobbling "boing" after a short pluck.
fx_spring() {
    local w=$WORK/spring
    wav "${w}_boing.wav" synth 0.55 sine 9 synth 0.55 sine fmod 520:190 tremolo 15 55 \
        fade l 0.003 0.55 0.5
    pluck "${w}_twang.wav" 0.3 A3
    mix "${w}.wav" "${w}_boing.wav" 0.8 "${w}_twang.wav" 0.35
    finish "${w}.wav" spring -3
}

# A switch is flipped: click, then a lower clack.
fx_Switch() {
    local w=$WORK/Switch
    wav "${w}_n.wav" synth 0.012 whitenoise vol 0.5 bandpass 3200 1.5q fade l 0.0005 0.012 0.0115
    wav "${w}_1.wav" synth 0.03 sine 1900 fade l 0.0005 0.03 0.029
    wav "${w}_2.wav" synth 0.04 sine 1150 fade l 0.0005 0.04 0.039
    later "${w}_n2.wav" "${w}_n.wav" 0.07
    later "${w}_2_late.wav" "${w}_2.wav" 0.07
    mix "${w}.wav" "${w}_n.wav" 0.6 "${w}_1.wav" 0.5 "${w}_n2.wav" 0.5 "${w}_2_late.wav" 0.6
    sx "${w}.wav" "${w}_pad.wav" pad 0 0.06
    finish "${w}_pad.wav" Switch -4
}

# A catapult throws: a wooden thunk and twang, then a whoosh that swells and fades.
fx_Catapult() {
    local w=$WORK/Catapult
    wav "${w}_thunk.wav" synth 0.15 sine 160:60 fade l 0.001 0.15 0.14
    pluck "${w}_twang.wav" 0.45 D3
    wav "${w}_whoosh.wav" synth 0.7 pinknoise vol 0.5 bandpass 900 0.7q phaser 0.8 0.74 3 0.4 2 -t \
        fade q 0.28 0.7 0.4
    later "${w}_whoosh_late.wav" "${w}_whoosh.wav" 0.08
    mix "${w}.wav" "${w}_thunk.wav" 0.5 "${w}_twang.wav" 0.18 "${w}_whoosh_late.wav" 0.6
    finish "${w}.wav" Catapult -3
}

EFFECTS=(boom button jumpinwater star ballon popup characterunlock freeprize coins hints
    rewardx3 rain redClick win fail bubble spring Switch Catapult)
