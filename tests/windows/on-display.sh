#!/bin/sh
# Runs a command with an X display for Wine: the one $KALVOSH_WINE_DISPLAY
# names (test.sh starts one for every test), else a private Xvfb started for
# this run alone, on a display number it picks free itself, and stopped when
# the command ends. The command's exit status is this script's.
#   on-display.sh COMMAND [ARGUMENTS...]
set -u

if [ -n "${KALVOSH_WINE_DISPLAY:-}" ]; then
  DISPLAY="$KALVOSH_WINE_DISPLAY" exec "$@"
fi

folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
# Xvfb writes the number once it takes connections.
tries=0
while [ ! -s "$folder/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "on-display.sh: Xvfb did not start" >&2
    rm -rf "$folder"
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(cat "$folder/display")" "$@"
status=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null
rm -rf "$folder"
exit $status
