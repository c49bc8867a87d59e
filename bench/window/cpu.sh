#!/usr/bin/env bash
# CPU time per wall second of the app in a real window (Xvfb, 1280 x 720, simulated
# sensors) on the still screens where a technician leaves it for a while (the settings
# drawer open, the main menu) and on the live screen of every program, beside a plain Qt
# Widgets program doing the same work: two values in large letters, both changed every
# 100 ms, the rate at which the app draws its live values.
# Run by hand (needs xvfb, see scripts/setup):
#
#   bench/window/cpu.sh [SECONDS]        (default 20 s on each screen)
#
# Builds the release app and the plain program into build/bench-window. Each screen is
# reached by a script played in the window on real time (--script without --headless);
# the script writes a dump when the screen has settled and another SECONDS later, and the
# process's user and system time between the two dumps is what is measured. The goals:
# every live screen within 1.5 times the plain program, the still screens under 1 %.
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
  local file=${name//[^A-Za-z0-9]/-}
  local script=$work/$file.script out=$work/$file.out
  printf '%s\ndump\nwait %s\ndump\nwait 1\n' "$steps" "$seconds" > "$script"
  : > "$out"
  "$build/app/trammelux" --sim ${select:+--select "$select"} --script "$script" --size 1280x720 \
    --data-dir "$work/$file-data" --public-dir "$work/$file-public" --assets-dir "$src/assets" > "$out" 2>/dev/null &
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
# Connects the units by their rows in the settings drawer.
connect() {
  printf 'press Canvas/SettingsButton\nwait 4\n'
  for name in "$@"; do printf 'press Overlay/SettingsDrawer/SensorList/Content/%s\nwait 0.5\n' "$name"; done
  printf 'wait 8\npress Overlay/SettingsDrawer/Header/CloseButton\nwait 1\n'
}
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
measure_app "max/min, two pens" "$unit
sim value VORN-2220-10001 d 0.250 amplitude 0.05 period 3
sim value VORN-2220-10002 d -0.120 amplitude 0.03 period 4
$(connect VORN-2220-10001 VORN-2220-10002)
press Canvas/MainMenu/Programs/MaxMin
wait 2" ""
measure_app "sensor log running, two TD units" "$unit
sim value QK-S7-30001 Y 0.120 slope 0.0005
sim value QK-S7-30001 X -0.080 slope -0.0003
$(connect QK-S7-30001 QK-M7-30002)
press Canvas/MainMenu/Programs/SensorLog
wait 2
press Canvas/SensorLog/Footer/ContinuousLogButton
type Bench
wait 2" ""
measure_app "shaft alignment measuring" "$unit
$(connect QK-S8-20001 QK-M8-20002)
sim angle 0
sim misalign vertical 0.12 0.03
sim shaft 20
press Canvas/MainMenu/Programs/ShaftAlignment
wait 1
press Canvas/AlignmentSetup/Rows/Dimensions/ChangeButton
press Overlay/AlignmentDimensions/Card/S2M/EditButton
type 250
press Overlay/AlignmentDimensions/Card/C2M/EditButton
type 125
press Overlay/AlignmentDimensions/Card/M2F/EditButton
type 150
press Overlay/AlignmentDimensions/Card/F2F/EditButton
type 250
press Overlay/AlignmentDimensions/Card/DoneButton
press Canvas/AlignmentSetup/Rows/Speed/ChangeButton
type 1500
press Canvas/AlignmentSetup/Footer/MeasureButton
wait 2" ""
measure_app "flatness measuring" "$unit
$(connect QK-S8-20001 QK-M8-20002)
sim value QK-M8-20002 Y 0.05 amplitude 0.04 period 5.3
press Canvas/MainMenu/Programs/Flatness
wait 1
press Canvas/FlatnessConfig/Card/Input
type 3
press Canvas/FlatnessConfig/Footer/OverviewButton
wait 1
press Canvas/FlatnessOverview/Footer/MeasureButton
wait 2" ""
measure_app "soft foot measuring" "$unit
$(connect VORN-2220-10001)
sim mount VORN-2220-10001 foot 1
sim soft-foot 1 0.08
press Canvas/MainMenu/Programs/Softfoot
wait 1
press Canvas/Softfoot/Footer/MeasureButton
wait 1" ""
measure_app "three-point demo" "$unit
$(connect QK-S7-30001 QK-M7-30002)
sim shaft 30
press Canvas/MainMenu/Programs/ThreePointDemo
wait 2" ""
measure_app "run-out point" "$unit
$(connect VORN-2220-10001)
press Canvas/MainMenu/Programs/RunOut
wait 2.5
sim shaft 36
sim mount VORN-2220-10001 CPL_M_VERT
press Canvas/RunOut/Points/Point0
wait 1.5" ""
measure_app "bearing clearance point" "$unit
$(connect VORN-2220-10001)
press Canvas/MainMenu/Programs/BearingClearance
wait 2.5
sim mount VORN-2220-10001 BEARING_M
press Canvas/BearingClearance/Points/Point0
wait 1.5" ""
measure_plain 10
