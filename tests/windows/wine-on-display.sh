#!/bin/sh
# Runs a Windows program under Wine, in the prefix given first, with an X
# display: the one $KALVOSH_WINE_DISPLAY names, else a private Xvfb started
# for this run alone on a display number it picks free itself, and stopped
# when the program ends. Wine's own messages are off.
#   wine-on-display.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -u
export WINEPREFIX="$1" WINEDEBUG=-all
shift
wine=/usr/lib/wine/wine64

if [ -n "${KALVOSH_WINE_DISPLAY:-}" ]; then
  DISPLAY="$KALVOSH_WINE_DISPLAY" exec "$wine" "$@"
fi

folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >/dev/null 2>&1 &
xvfb=$!
# Xvfb writes the number once it takes connections.
tries=0
while [ ! -s "$folder/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "wine-on-display.sh: Xvfb did not start" >&2
    rm -rf "$folder"
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(cat "$folder/display")" "$wine" "$@"
status=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null
rm -rf "$folder"
exit $status
