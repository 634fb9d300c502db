#!/usr/bin/env bash
# Plays the catalog's levels one after another in a real X11 window, with mouse clicks only:
# each level's recorded hint taps, then the NEXT button of the level-complete dialog. The game
# runs on a private Xvfb display; its preferences go to a throwaway data dir.
#
#   tools/window_playthrough.sh [FIRST_SCENE] [SCREENSHOT_DIR] [LEVELS]
#
# LEVELS (default: all) is how many levels to play from FIRST_SCENE on. Hint drags are played
# as mouse drags.
#
# With FIRST_SCENE "menus" the game starts as a new player's does: the consent screen, then
# home, the section list, "fall" and its first level, all by mouse clicks on the buttons a
# headless run of each screen reports (--print-buttons); then it plays on from fall_1.
#
# Needs xvfb, xdotool (and x11-apps + imagemagick for screenshots). Clicks are timed by the
# wall clock from the game's "fuse lit at S s" log line, so a busy machine can miss a narrow
# moment: this is a developer's check, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_playthrough: needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done
first=${1:-fall_1}
menus=0
if [ "$first" = menus ]; then menus=1; first=fall_1; fi
shots=${2:-}
levels=${3:-0}
tools/setup.sh
tools/build_release.sh
game=$PWD/build/release/fizzle
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
  kill "${game_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  [ -n "$shots" ] && [ -f "$work/game.log" ] && mkdir -p "$shots" && cp "$work/game.log" "$shots/"
  rm -rf "$work"
}
trap cleanup EXIT

# The steps of every level from the first on, as the hint replay makes them:
# "scene seconds x y" for a tap, "scene seconds x y x2 y2" for a drag.
started=0 planned=0
while IFS=$'\t' read -r _ _ scene; do
  [ "$scene" = "$first" ] && started=1
  [ $started = 1 ] || continue
  [ "$levels" -gt 0 ] && [ $planned -ge "$levels" ] && break
  planned=$((planned + 1))
  num='\([-0-9.e]*\)'
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --headless --scene "$scene" \
    --autoplay-hint --data-dir "$work/plan" 2>&1 |
    sed -n -e "s/.*autoplay: step \([0-9]*\) taps ($num, $num) at \([0-9.]*\) s.*/\1 \4 \2 \3/p" \
      -e "s/.*autoplay: step \([0-9]*\) drags from ($num, $num) to ($num, $num) at \([0-9.]*\) s.*/\1 \6 \2 \3 \4 \5/p" |
    awk -v s="$scene" '!seen[$1]++ { $1 = s; print }'
done < <("$game" --list-levels) > "$work/taps"
[ -s "$work/taps" ] || { echo "window_playthrough: no hint taps from $first on" >&2; exit 1; }

# Where the menu buttons are, from headless runs of each screen: "x y" in reference pixels.
button_at() {  # button_at NAME ARGS... : the last button called NAME after a headless run
  local name=$1; shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --headless --print-buttons \
    --data-dir "$work/menus" "$@" 2>/dev/null |
    awk -v n="$name" '$1 == "button" { k = split($2, p, "/"); if (p[k] == n) at = $3 } END { sub(",", " ", at); print at }'
}
if [ $menus = 1 ]; then
  accept=$(button_at accept --seconds 1.5)
  "$game" --headless --data-dir "$work/menus" --set-pref PRIVACYPPSKEY=0 --frames 1 >/dev/null 2>&1
  claim=$(button_at Claim --seconds 1.5)  # a new player's home opens the daily reward first
  sections=$(button_at sections --seconds 1.5)
  fall=$(button_at fall --seconds 5.5 --click "${claim/ /,}@1.2" --click "${sections/ /,}@3")
  level1=$(button_at level_1 --seconds 8.5 --click "${claim/ /,}@1.2" --click "${sections/ /,}@3" \
    --click "${fall/ /,}@6")
  for b in accept claim sections fall level1; do
    [ -n "${!b}" ] || { echo "window_playthrough: no $b button on its screen" >&2; exit 1; }
  done
fi

Xvfb "$display" -screen 0 1200x1400x24 >/dev/null 2>&1 & xvfb_pid=$!
export DISPLAY=$display
sleep 1
log=$work/game.log
if [ $menus = 1 ]; then
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$log" 2>&1 & game_pid=$!
else
  SDL_AUDIODRIVER=dummy "$game" --scene "$first" --data-dir "$work/data" >"$log" 2>&1 & game_pid=$!
fi

now() { date +%s.%N; }
wait_for() {  # wait_for PATTERN COUNT SECONDS
  local deadline
  deadline=$(echo "$(now) + $3" | bc)
  until [ "$(grep -c "$1" "$log")" -ge "$2" ]; do
    [ "$(echo "$(now) > $deadline" | bc)" = 1 ] && return 1
    sleep 0.02
  done
}
wait_for "scene .* at run time" 1 20 || { echo "window_playthrough: the game did not start" >&2; exit 1; }
window=$(xdotool search --sync --name Fizzle | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$(echo "$WIDTH / 720" | bc -l)
click_screen() {  # a point of the 720x1280 reference screen
  xdotool mousemove "$(echo "$X + $1 * $scale" | bc | cut -d. -f1)" \
    "$(echo "$Y + $2 * $scale" | bc | cut -d. -f1)" click 1
}
screen_x() { echo "$X + ($1 * 80 + 360) * $scale" | bc | cut -d. -f1; }
screen_y() { echo "$Y + (640 - $1 * 80) * $scale" | bc | cut -d. -f1; }
click_world() { click_screen "$(echo "$1 * 80 + 360" | bc)" "$(echo "640 - $2 * 80" | bc)"; }
drag_world() {  # drag_world X1 Y1 X2 Y2: pressed, moved in ten steps over about 0.3 s, let go
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.03
    xdotool mousemove "$(screen_x "$(echo "$1 + ($3 - $1) * $i / 10" | bc -l)")" \
      "$(screen_y "$(echo "$2 + ($4 - $2) * $i / 10" | bc -l)")"
  done
  xdotool mouseup 1
}
shot() {
  [ -n "$shots" ] && command -v xwd >/dev/null && command -v convert >/dev/null || return 0
  mkdir -p "$shots"
  xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$shots/$1.png"
}

if [ $menus = 1 ]; then
  for step in "PrivacyPolicy accept" "Home sections" "Section fall" "Level level1"; do
    set -- $step
    wait_for "scene $1 at run time" 1 20 || { echo "window_playthrough: $1 never showed" >&2; exit 1; }
    sleep 1.2  # the screen's cover has lifted
    shot "menu_$1"
    if [ "$1" = Home ]; then
      click_screen ${claim% *} ${claim#* }
      echo "Home: claimed the daily reward"
      sleep 1.5  # the reward dialog closes
    fi
    point=${!2}
    click_screen ${point% *} ${point#* }
    echo "$1: clicked $2"
  done
fi

played=0 won=0
for scene in $(cut -d' ' -f1 "$work/taps" | uniq); do
  played=$((played + 1))
  wait_for "level $scene started" 1 20 || { echo "$scene: never started"; break; }
  wait_for "fuse lit at" "$played" 5 || { echo "$scene: no fuse"; break; }
  lit=$(grep "fuse lit at" "$log" | tail -1 | sed 's/.*fuse lit at \([0-9.]*\) s.*/\1/')
  t0=$(echo "$(now) - $lit" | bc -l)
  while read -r _ at x y x2 y2; do
    sleep "$(echo "d = $t0 + $at - $(now); if (d < 0) 0 else d" | bc -l)"
    if [ -n "$x2" ]; then drag_world "$x" "$y" "$x2" "$y2"; else click_world "$x" "$y"; fi
  done < <(grep "^$scene " "$work/taps")
  if wait_for "dialog win debug called" "$played" 20; then
    won=$((won + 1))
    echo "$scene: won"
  else
    echo "$scene: not won"
    shot "$scene"
    break
  fi
  sleep 4.5  # the stars are revealed before the buttons
  shot "$scene"
  click_screen 360 907  # NEXT
done
echo "window_playthrough: $won of $played levels won in a row"
[ "$won" = "$played" ]
