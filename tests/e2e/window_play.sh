#!/usr/bin/env bash
# Plays the window build with real pointer and key events, as a person would, on the display
# it is given (run it under xvfb-run): loading -> home -> a classic game -> three drags that
# place shapes -> the settings dialog -> home. F12 saves a screenshot of each screen into the
# data folder's screenshots/ as home, game, played (after the drags), settings and home-again.png.
# The game's output goes to DATA_DIR/game.log.
# Usage: window_play.sh TILEVO_EXE DATA_DIR
set -euo pipefail
exe=$1
data=$2
mkdir -p "$data/screenshots"
log="$data/game.log"
# A player past the tutorial, so the settings button answers.
[ -f "$data/save.dat" ] || printf '{"GuideIndex": 3}\n' > "$data/save.dat"

"$exe" --window 540x1080 --data-dir "$data" --quit-after 120 --debug-log > "$log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

win=$(xdotool search --sync --name '^Tilevo$' | head -n 1)
xdotool windowfocus --sync "$win"

# Every step waits for the game's own word that it happened (--debug-log lines), never for a
# fixed time: a loaded machine stretches the frames, not the outcome.
count() { grep -c -F -- "$1" "$log" || true; }
# Waits (up to 60 s) until the log has at least $2 lines containing $1; polled often, since
# each step waits for the one before it.
wait_log() {
  for _ in $(seq 3000); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.02
  done
  echo "window_play: no \"$1\" (x$2) in the game's log" >&2
  exit 1
}
# Every scene with a panel manager logs its screen once when it opens: home, game, home.
screen_opened() { wait_log "SafeArea:" "$1"; }
# Canvas units (1080 x 2160, origin at the centre, y up) to window pixels (540 x 1080).
px() { echo $(( 270 + $1 / 2 )) $(( 540 - $2 / 2 )); }
click() { xdotool mousemove --window "$win" $(px "$1" "$2") click 1; }
# F12 saves a screenshot on the frame that reads the key, after every event sent before it.
# shot NAME keeps it as screenshots/NAME.png; a shot without a name only marks that frame.
shots=0
shot() {
  shots=$((shots + 1))
  xdotool key F12
  wait_log "[Host] screenshot" "$shots"
  local file
  file=$(grep -F "[Host] screenshot" "$log" | sed -n "${shots}p" | sed 's/.* written to //')
  if [ -n "${1:-}" ]; then mv "$file" "$data/screenshots/$1.png"; else rm -f "$file"; fi
}
# A finger from a tray slot to a point of the board in small steps. It moves once the game has
# lifted the shape to full size, lifts once a frame has seen it at the end point, and waits for
# the drop or the way back. The shapes are random: one that went back (it did not fit there) is
# taken to the next of a few other points of the board.
lift() {
  local i
  xdotool mousemove --window "$win" $(px "$1" "$2") mousedown 1
  wait_log "[Tray] shape picked up" $(( $(count "[Tray] shape picked up") + 1 ))
  for i in $(seq 1 12); do
    xdotool mousemove --window "$win" $(px $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )))
  done
  shot
  xdotool mouseup 1
}
drag() {
  local from_x=$1 from_y=$2 dropped back
  shift 2
  while [ $# -ge 2 ]; do
    dropped=$(count "[Board] shape dropped")
    back=$(count "[Tray] shape back")
    lift "$from_x" "$from_y" "$1" "$2"
    for _ in $(seq 3000); do
      [ "$(count "[Board] shape dropped")" -gt "$dropped" ] && return 0
      [ "$(count "[Tray] shape back")" -gt "$back" ] && break
      sleep 0.02
    done
    echo "window_play: the shape from ($from_x, $from_y) went back from ($1, $2)" >&2
    shift 2
  done
  # A shape that fits none of them stays in the tray: the screenshot after the drags says
  # whether enough was placed.
  echo "window_play: the shape from ($from_x, $from_y) found no place" >&2
}
# Points of the board besides each drag's own, for a shape that does not fit there.
others="0 -150 -250 -250 250 -250 0 100 -250 100 250 100 -300 -100 300 -100 -100 200 100 200"

screen_opened 1    # the loading bar fills, then home
shot home
click 0 -760       # btnStart
screen_opened 2
wait_log "[Tray] offer:" 1
shot game
# The lifted shape rides above the finger: aimed at three corners of the board.
drag -340 -560 -300 0 $others
drag 0 -560 0 -350 $others
drag 340 -560 300 0 $others
shot played
click -420 950     # btnSet
wait_log "[UI] dialog DlgSettings open" 1
shot settings
click 0 -40        # btnHome
screen_opened 3
shot home-again
kill "$game"
wait "$game" 2>/dev/null || true
trap - EXIT
