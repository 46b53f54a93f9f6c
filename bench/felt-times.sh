#!/usr/bin/env bash
# Times the real program as a user meets it: under Xvfb with openbox on a
# private display, it opens a generated 100-megapixel BMP file (10000 x 10000)
# (or one of the size given) through the open dialog, runs Grey Tone and
# Thresholding, and steps the threshold scroll bar, each a few rounds. Then it
# opens a small file and thresholds it, so that the large file, opened again,
# is thresholded with a new preview ("new threshold"); the first Thresholding
# of each later round reuses that preview ("threshold"). A tiny size such as
# 8x8 leaves only the fixed cost: showing and painting the dialog. Every time printed runs from the key
# press (or click) to the changed picture on the screen, read back from the
# display by kalvosh_felt_probe, until the picture stops changing; the pause of
# two seconds that takes lets the system take back freed memory, as between a
# user's commands. Medians at the end.
#
#   bench/felt-times.sh [BUILD_FOLDER] [ROUNDS] [WIDTHxHEIGHT]  # default: build, 5, 10000x10000
#
# Needs Xvfb, openbox, xdotool, xwininfo and xprop (Debian: xvfb openbox xdotool
# x11-utils), and about 1.3 GB of memory and 300 MB in $TMPDIR.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
size=${3:-10000x10000}
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "size as WIDTHxHEIGHT, not $size" >&2; exit 1; }
width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}
program=$build/Kalvosh
probe=$build/bench/kalvosh_felt_probe
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" > /dev/null || { echo "not installed: $tool" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$probe" ] || { echo "build $program and $probe first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvosh-felt-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own (Xvfb writes its number once it is ready), and a home
# of its own for openbox and the program.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
for ((try = 0; try < 100; ++try)); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display") QT_QPA_PLATFORM=xcb HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
       XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q '#'; do sleep 0.1; done

"$probe" write-bmp "$work/small.bmp" 64 48
"$probe" write-bmp "$work/large.bmp" "$width" "$height"

"$program" > "$work/program.log" 2>&1 &
pids+=($!)
main=$(xdotool search --sync --onlyvisible --class Kalvosh | head -1)
sleep 1

# The absolute position of a window's top-left corner, without its frame.
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
# Waits until a window of that name is shown and prints its id.
shown() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

open_file() {  # opens the dialog and types the name; the caller presses Return
  xdotool key --window "$main" alt+f; sleep 0.3; xdotool key o
  shown '^Open' > /dev/null; sleep 0.5
  xdotool type --delay 5 "$1"; sleep 0.3
}

# A first round on a small file puts the threshold dialog where it then stays.
open_file "$work/small.bmp"; xdotool key Return; sleep 1
xdotool key --window "$main" alt+p; sleep 0.3; xdotool key g; sleep 1
xdotool key --window "$main" alt+p; sleep 0.3; xdotool key t
dialog=$(shown '^Setting Threshold Value$'); sleep 1
read -r dx dy < <(corner "$dialog")
read -r mx my < <(corner "$main")
xdotool key Escape; sleep 1

# Inside the working picture and inside the preview, clear of their borders
# and of the menu bar whatever its height.
working=($((mx + 480)) $((my + 90)) 320 280)
preview=($((dx + 40)) $((dy + 40)) 230 230)
arrow=($((dx + 24 + 217 - 6)) $((dy + 328 + 12)))  # the scroll bar's right arrow

time_it() { "$probe" time "$@"; }
declare -A felt
for ((round = 1; round <= rounds; ++round)); do
  open_file "$work/large.bmp"
  felt[open]+=" $(time_it "${working[@]}" "key Return")"
  xdotool key --window "$main" alt+p; sleep 0.3
  felt[grey]+=" $(time_it "${working[@]}" "key g")"
  xdotool key --window "$main" alt+p; sleep 0.3
  felt[threshold]+=" $(time_it "${preview[@]}" "key t")"
  xdotool mousemove "${arrow[@]}"; sleep 0.3
  for step in 1 2; do
    felt[step]+=" $(time_it "${preview[@]}" "click 1")"
  done
  xdotool key Escape; sleep 0.5
  # A preview of another size, so that the next one of the large file is new.
  open_file "$work/small.bmp"; xdotool key Return; sleep 1
  xdotool key --window "$main" alt+p; sleep 0.3; xdotool key g; sleep 1
  xdotool key --window "$main" alt+p; sleep 0.3; xdotool key t; sleep 1
  xdotool key Escape; sleep 0.5
  open_file "$work/large.bmp"
  time_it "${working[@]}" "key Return" > /dev/null
  xdotool key --window "$main" alt+p; sleep 0.3
  time_it "${working[@]}" "key g" > /dev/null
  xdotool key --window "$main" alt+p; sleep 0.3
  felt[new]+=" $(time_it "${preview[@]}" "key t")"
  xdotool key Escape; sleep 0.5
  echo "round $round: open${felt[open]##* } grey${felt[grey]##* } thresholding${felt[threshold]##* }" \
       "new${felt[new]##* } ms"
done

median() { tr ' ' '\n' | grep -E '^[0-9]+$' | sort -n | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "-"}'; }
echo
echo "felt at $width x $height, from the key press to the changed picture (ms): median (all)"
for what in open grey threshold new step; do
  printf '%-12s %6s  (%s )\n' "$what" "$(echo ${felt[$what]} | median)" "${felt[$what]}"
done
