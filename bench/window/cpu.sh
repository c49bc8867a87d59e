#!/usr/bin/env bash
# CPU time per wall second of the app in a real window (Xvfb, 1280 x 720, simulated
# sensors) on three screens where a technician leaves it for a while: the settings drawer
# open, the main menu, and the sensor display with two pens; beside a plain Qt Widgets
# program that shows two values changing at the rate the sensor display's values change.
# Run by hand (needs xvfb, see scripts/setup):
#
#   bench/window/cpu.sh [SECONDS]        (default 20 s on each screen)
#
# Builds the release app and the plain program into build/bench-window. Each screen is
# reached by a script played in the window on real time (--script without --headless);
# the script writes a dump when the screen has settled and another SECONDS later, and the
# process's user and system time between the two dumps is what is measured.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-20}
build=$src/build/bench-window
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMMELUX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j6 --target trammelux bench_window_plain_values >/dev/null

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
sleep 1
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
# Percent of one core: CPU ticks over a wall time.
percent() { awk -v t="$1" -v w="$2" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", 100 * t / hz / w }'; }

# Plays a script that reaches a screen, and prints the CPU share between its two dumps.
measure_app() {
  local name=$1 steps=$2 select=$3
  local script=$work/$name.script out=$work/$name.out
  printf '%s\ndump\nwait %s\ndump\nwait 1\n' "$steps" "$seconds" > "$script"
  : > "$out"
  "$build/app/trammelux" --sim ${select:+--select "$select"} --script "$script" --size 1280x720 \
    --data-dir "$work/$name-data" --public-dir "$work/$name-public" --assets-dir "$src/assets" > "$out" 2>/dev/null &
  local pid=$!
  while [ ! -s "$out" ]; do sleep 0.02; kill -0 $pid 2>/dev/null || { echo "$name: the app ended early" >&2; return 1; }; done
  local size before start
  size=$(stat -c %s "$out"); before=$(cpu_ticks $pid); start=$(now)
  while [ "$(stat -c %s "$out")" = "$size" ]; do sleep 0.02; done
  local after end
  after=$(cpu_ticks $pid); end=$(now)
  wait $pid
  printf '%-34s %6s %%\n' "$name" "$(percent $((after - before)) "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")"
}

measure_plain() {
  "$build/bench/bench_window_plain_values" "$1" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local before start after end
  before=$(cpu_ticks $pid); start=$(now)
  sleep "$seconds"
  after=$(cpu_ticks $pid); end=$(now)
  kill $pid
  printf '%-34s %6s %%\n' "plain Qt Widgets, two values" "$(percent $((after - before)) "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")"
}

unit='press Overlay/FirstStartUnitPopup/Card/MillimetreButton'
pens=VORN-2220-10001,VORN-2220-10002
echo "CPU time per wall second, $seconds s each (percent of one core)"
measure_app "drawer open" "$unit
wait 1
press Canvas/SettingsButton
wait 6" ""
measure_app "main menu" "$unit
wait 5" ""
measure_app "sensor display, two pens" "$unit
wait 8
press Canvas/MainMenu/Programs/SensorDisplay
wait 3" "$pens"
# The sensor display draws about 10 frames a second with two pens (each value about 5
# times a second, in turn): headless runs of it say how many frames they drew.
measure_plain 10
