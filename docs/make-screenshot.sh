#!/usr/bin/env bash
# Makes the README's screenshot, docs/screenshot.png, in a real window: the
# program runs on a private X display (Xvfb) under openbox and is driven with
# keys as a user would drive it. It opens docs/pictures/scene.bmp, copied to
# /tmp/pictures so that the status bar shows a plain file name, converts it to
# grey and moves the threshold dialog's scroll bar to 160. Builds in ./build
# (or $BUILD_DIR), which ./setup.sh has configured; needs Xvfb, openbox,
# x11-utils and xdotool, which ./setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
threshold=160
cmake --build "$build_dir" --target Kalvosh grab_screen

# The picture, at the name the status bar will show. A file of that name that
# is not the scene is someone else's: leave it alone.
folder=/tmp/pictures
picture=$folder/scene.bmp
if [ -e "$picture" ] && ! cmp -s "$picture" docs/pictures/scene.bmp; then
  echo "$picture exists and is not docs/pictures/scene.bmp: move it away first" >&2
  exit 1
fi
made_folder=false
[ -d "$folder" ] || { mkdir "$folder"; made_folder=true; }
cp docs/pictures/scene.bmp "$picture"

# A home of its own keeps the user's settings and openbox's log out of it.
home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$home"
  rm -f "$picture"
  if $made_folder; then rmdir "$folder"; fi
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display and writes its number; its screen is white
# around the windows.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -wr -nolisten tcp >"$home/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
display=$(head -n 1 "$home/display")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '#' && break; sleep 0.1; done

# Waits for a window whose title is $1 to be shown and to have the focus.
focused() {
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
  for _ in $(seq 50); do [ "$(xdotool getactivewindow)" = "$window" ] && break; sleep 0.1; done
  echo "$window"
}
keys() { xdotool key --delay 100 "$@"; sleep 0.5; }

"$build_dir"/Kalvosh &
pids+=($!)
main=$(focused 'Orvelin.*Kalvosh')
keys alt+f o                                    # FILE > Open
focused 'Open' >/dev/null
xdotool type --delay 20 "$picture"
keys Return
keys alt+p g                                    # PROCESS > Grey Tone
keys alt+p t                                    # PROCESS > Thresholding
dialog=$(focused 'Setting Threshold Value')
# Drawn centred on the screen, the dialog would hide the grey picture: move it
# to the main window's right edge, as a user would drag it there.
xdotool windowmove "$dialog" 780 125
sleep 0.5
keys Tab Tab                                    # from OK to the scroll bar
for _ in $(seq $((threshold - 128))); do xdotool key Right; done
sleep 1

# The frame around both windows, title bars included.
frame() {
  local info x y width height l r t b
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -oE '[0-9]+' | tr '\n' ' ')"
  echo $((x - l)) $((y - t)) $((x + width + r)) $((y + height + b))
}
read -r ax ay ar ab <<<"$(frame "$main")"
read -r bx by br bb <<<"$(frame "$dialog")"
left=$((ax < bx ? ax : bx)) top=$((ay < by ? ay : by))
right=$((ar > br ? ar : br)) bottom=$((ab > bb ? ab : bb))
"$build_dir"/docs/grab_screen $left $top $((right - left)) $((bottom - top)) docs/screenshot.png
ls -l docs/screenshot.png
