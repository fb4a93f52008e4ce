#!/usr/bin/env bash
# Plays the window build with real pointer and key events, as a person would, on the display
# it is given (run it under xvfb-run): loading -> home -> a classic game -> three drags that
# place shapes -> the settings dialog -> home. F12 saves a screenshot of each screen into the
# data folder's screenshots/: 001 home, 002 game, 003 after the drags, 004 settings, 005 home.
# The game's output goes to DATA_DIR/game.log.
# Usage: window_play.sh TILEVO_EXE DATA_DIR
set -euo pipefail
exe=$1
data=$2
mkdir -p "$data/screenshots"
log="$data/game.log"
# A player past the tutorial, so the settings button answers.
[ -f "$data/save.dat" ] || printf '{"GuideIndex": 3}\n' > "$data/save.dat"

"$exe" --window 540x1080 --data-dir "$data" --quit-after 120 > "$log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

win=$(xdotool search --sync --name '^Tilevo$' | head -n 1)
xdotool windowfocus --sync "$win"

# Waits (up to 20 s) until the log has at least $2 lines containing $1.
wait_log() {
  for _ in $(seq 200); do
    [ "$(grep -c -F -- "$1" "$log" || true)" -ge "$2" ] && return 0
    sleep 0.1
  done
  echo "window_play: no \"$1\" (x$2) in the game's log" >&2
  exit 1
}
# Every scene with a panel manager logs its screen once when it opens: home, game, home.
screen_opened() { wait_log "SafeArea:" "$1"; sleep 0.3; }
# Canvas units (1080 x 2160, origin at the centre, y up) to window pixels (540 x 1080).
px() { echo $(( 270 + $1 / 2 )) $(( 540 - $2 / 2 )); }
click() { xdotool mousemove --window "$win" $(px "$1" "$2") click 1; }
shots=0
shot() {
  shots=$((shots + 1))
  xdotool key F12
  wait_log "[Host] screenshot" "$shots"
}
# A finger from one point to another in small steps, held a moment at the end.
drag() {
  xdotool mousemove --window "$win" $(px "$1" "$2") mousedown 1
  sleep 0.25
  local i
  for i in $(seq 1 12); do
    xdotool mousemove --window "$win" $(px $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )))
    sleep 0.03
  done
  sleep 0.25
  xdotool mouseup 1
  sleep 1.5
}

screen_opened 1    # the loading bar fills, then home
shot               # 001 home
click 0 -760       # btnStart
screen_opened 2
sleep 2.5          # the first offer comes 1.7 s after the start
shot               # 002 game
# The lifted shape rides above the finger: aimed at three corners of the board.
drag -340 -560 -300 0
drag 0 -560 0 -350
drag 340 -560 300 0
shot               # 003 after the drags
click -420 950     # btnSet
sleep 0.8
shot               # 004 settings
click 0 -40        # btnHome
screen_opened 3
shot               # 005 home again
kill "$game"
wait "$game" 2>/dev/null || true
trap - EXIT
