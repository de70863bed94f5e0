#!/usr/bin/env bash
# The game benchmark: runs the real game under a private Xvfb and prints, for a title menu left
# alone and for play (Space starts course 1 of "start" play, then Right and Left are held in
# turns; a miss or a goal goes on to the next run by itself):
#   - the game's CPU and the X server's CPU, in % of one core (from /proc/PID/stat),
#   - presents and presented pixels per frame (a frame: 35 ms of play, one 50 ms menu pass),
#   - the time from the start of the process to the first present that shows the settled
#     title menu,
# and the simulator's start-up (a one-frame `rondelix-sim run 0 - --frames 1`, median of 21).
#
# Presents are counted by bin/rondelix-bench-game, the game linked with a counter in front of
# SDL's two present calls (platform/sdl/present_count.cpp); nothing in the game itself changes.
# --peers runs bumprace, lbreakout2 and ltris (Debian's packages) the same way, for their CPU.
#
#   bench/game_bench.sh [--seconds S] [--peers] [BUILD_DIR ...]     (default: build; S: 30)
#
# Needs Xvfb, xdotool and xdpyinfo. Each program gets an X server of its own on displays :91
# and up; the machine should be otherwise quiet while it runs.
set -euo pipefail

seconds=30
peers=0
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --peers) peers=1; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) builds+=("$1"); shift ;;
  esac
done
[ ${#builds[@]} -gt 0 ] || builds=(build)

tick=$(getconf CLK_TCK)
scratch=$(mktemp -d /tmp/rondelix-bench-XXXXXX)
display_no=91
xvfb_pid=""
prog_pid=""

cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

now_ns() { date +%s%N; }

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

percent() { awk -v d="$1" -v t="$tick" -v s="$seconds" 'BEGIN { printf "%.2f %%", 100 * d / t / s }'; }

start_x() {
  display=":$display_no"
  display_no=$((display_no + 1))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && return
    sleep 0.05
  done
  echo "Xvfb $display did not start" >&2
  exit 1
}

# Some peers do not end on SIGTERM.
stop_all() {
  kill "$prog_pid" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

wait_window() {
  for _ in $(seq 200); do
    DISPLAY=$display xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return
    sleep 0.05
  done
  echo "no window named $1 appeared" >&2
  exit 1
}

# Without a window manager the keys go where the focus is: on the program's window.
focus() { DISPLAY=$display xdotool search --onlyvisible --name "$1" windowfocus --sync >/dev/null 2>&1 || true; }

# Held long enough for a 50 ms menu pass to see it.
press() { DISPLAY=$display xdotool keydown "$1" sleep 0.2 keyup "$1"; }

# Holds Right and Left in turns for the given seconds, in one xdotool process.
steer() {
  local args=() t=0
  while [ "$t" -lt $(($1 * 10)) ]; do
    args+=(keydown Right sleep 0.7 keyup Right keydown Left sleep 0.3 keyup Left sleep 0.2
      keydown Right sleep 0.4 keyup Right sleep 0.4)
    t=$((t + 20))
  done
  DISPLAY=$display xdotool "${args[@]}"
}

# The game's totals so far ("presents N pixels P"), after asking it for them.
counts() {
  local lines
  lines=$(wc -l <"$scratch/err")
  kill -USR1 "$prog_pid"
  for _ in $(seq 40); do
    [ "$(wc -l <"$scratch/err")" -gt "$lines" ] && break
    sleep 0.05
  done
  sleep 0.1
  tail -n +$((lines + 1)) "$scratch/err" | awk '/^presents / { print $2, $4; exit }'
}

# One phase: CPU of the program and of X over `seconds`, with `$@` run meanwhile (or a sleep).
declare -A result
phase() {
  local name="$1" frame_ms="$2" counting="$3"
  shift 3
  local c0 x0 c1 x1 n0="" n1=""
  [ "$counting" = 1 ] && n0=$(counts)
  c0=$(cpu_ticks "$prog_pid")
  x0=$(cpu_ticks "$xvfb_pid")
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  c1=$(cpu_ticks "$prog_pid")
  x1=$(cpu_ticks "$xvfb_pid")
  result["$name cpu"]=$(percent $((c1 - c0)))
  result["$name x"]=$(percent $((x1 - x0)))
  if [ "$counting" = 1 ]; then
    n1=$(counts)
    read -r p0 q0 <<<"$n0"
    read -r p1 q1 <<<"$n1"
    local frames=$((seconds * 1000 / frame_ms))
    result["$name presents"]=$(awk -v p=$((p1 - p0)) -v f="$frames" 'BEGIN { printf "%.2f", p / f }')
    result["$name pixels"]=$(awk -v p=$((q1 - q0)) -v f="$frames" 'BEGIN { printf "%.0f", p / f }')
  else
    result["$name presents"]="—"
    result["$name pixels"]="—"
  fi
}

# Start → the first present whose window surface equals the settled title menu's.
title_time() {
  local started="$1"
  kill -USR1 "$prog_pid"
  sleep 0.3
  awk -v s="$started" '/^present / { t[$2] = $3; h[$2] = $4; n = $2 }
    END { if (n < 2) { print "—"; exit }
          for (k = 1; k <= n; ++k) if (h[k] == h[n]) { printf "%.1f ms", (t[k] - s) / 1e6; exit } }' \
    "$scratch/err"
}

sim_start() {
  local sim="$1/bin/rondelix-sim" times=()
  [ -x "$sim" ] || { echo "—"; return; }
  for _ in $(seq 21); do
    local a b
    a=$(now_ns)
    "$sim" run 0 - --frames 1 >/dev/null
    b=$(now_ns)
    times+=($((b - a)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f ms", v[11] / 1e6 }'
}

columns=()

bench_game() {
  local dir="$1" game="$1/bin/rondelix-bench-game"
  [ -x "$game" ] || { echo "$game is missing: build the target rondelix-bench-game" >&2; exit 1; }
  local col="rondelix ($dir)"
  columns+=("$col")
  start_x
  : >"$scratch/err"
  local started
  started=$(now_ns)
  DISPLAY=$display "$game" 2>"$scratch/err" &
  prog_pid=$!
  wait_window Rondelix
  sleep 2  # the title menu settles
  phase title 50 1
  result["$col title"]=$(title_time "$started")
  focus Rondelix
  press space
  sleep 1
  phase play 35 1 steer "$seconds"
  for k in cpu x presents pixels; do
    result["$col title $k"]=${result["title $k"]}
    result["$col play $k"]=${result["play $k"]}
  done
  result["$col sim"]=$(sim_start "$dir")
  stop_all
}

# A peer: its menu left alone, then the xdotool commands that start a game (none: its play is
# not measured), then the same steering.
bench_peer() {
  local program="$1" window="$2"
  shift 2
  [ -x "/usr/games/$program" ] ||
    { echo "$program is not installed (apt-get install $program)" >&2; return; }
  columns+=("$program")
  mkdir -p "$scratch/home-$program"
  start_x
  DISPLAY=$display HOME="$scratch/home-$program" "/usr/games/$program" >/dev/null 2>&1 &
  prog_pid=$!
  wait_window "$window"
  sleep 3
  phase title 50 0
  for k in cpu x; do result["$program title $k"]=${result["title $k"]}; done
  if [ $# -gt 0 ]; then
    focus "$window"
    DISPLAY=$display xdotool "$@"
    sleep 2
    phase play 35 0 steer "$seconds"
    for k in cpu x; do result["$program play $k"]=${result["play $k"]}; done
  fi
  stop_all
}

for dir in "${builds[@]}"; do bench_game "$dir"; done
if [ "$peers" = 1 ]; then
  # Positions are those of the menu entries in each program's 640×480 window at (0, 0).
  enter="keydown Return sleep 0.2 keyup Return sleep 1"
  # shellcheck disable=SC2086
  bench_peer bumprace BumpRace $enter $enter $enter
  # Local Game, Start Original Set, then Space launches the ball.
  bench_peer lbreakout2 LBreakout2 mousemove 183 267 sleep 0.3 click 1 sleep 1 \
    mousemove 180 276 sleep 0.3 click 1 sleep 2 keydown space sleep 0.2 keyup space
  # Its menu takes no start from xdotool here: the menu alone.
  bench_peer ltris LTris
fi

rows=("play cpu|game CPU, playing" "play x|X server CPU, playing"
  "play presents|presents per play frame" "play pixels|pixels presented per play frame"
  "title cpu|game CPU, title menu" "title x|X server CPU, title menu"
  "title presents|presents per menu pass" "title pixels|pixels presented per menu pass"
  "title|start → title menu fully drawn" "sim|rondelix-sim run 0 - --frames 1")
printf '| figure (%s s each) |' "$seconds"
for c in "${columns[@]}"; do printf ' %s |' "$c"; done
printf '\n|---|'
for _ in "${columns[@]}"; do printf -- '---|'; done
printf '\n'
for row in "${rows[@]}"; do
  printf '| %s |' "${row#*|}"
  for c in "${columns[@]}"; do printf ' %s |' "${result["$c ${row%%|*}"]:-—}"; done
  printf '\n'
done
