#!/bin/sh
# Runs a Windows program under Wine, in the prefix given first, with an X
# display: the one $KALVOSH_WINE_DISPLAY names, else the one the ctest run's
# Wine session has (wine-session.sh), else a private Xvfb started
# for this run alone on a display number it picks free itself, and stopped
# when the program ends. Wine's own messages are off. The loader is the
# 32- or 64-bit one, as the prefix is.
#   wine-on-display.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#
# The program's output goes through files, shown when it ends: the desktop
# process Wine starts for the program's windows would otherwise hold the
# output open for a second after the program has ended, and ctest would wait
# for it. A private Xvfb is stopped only once the Wine server has ended too:
# stopped first, it would leave the server running for seconds with a desktop
# on a display that is gone, and a Wine program started meanwhile (the ctest
# run right after the build, whose last step lists the GUI tests) would join
# it and fail to make any window.
set -u
export WINEPREFIX="$1" WINEDEBUG=-all
shift
wine=/usr/lib/wine/wine64
# A prefix of 32-bit Windows (the 32-bit build's) has only the 32-bit loader.
if grep -q '^#arch=win32' "$WINEPREFIX/system.reg" 2>/dev/null; then
  wine=/usr/lib/wine/wine
fi
folder=$(mktemp -d)
xvfb=

if [ -n "${KALVOSH_WINE_DISPLAY:-}" ]; then
  export DISPLAY="$KALVOSH_WINE_DISPLAY"
elif [ -s "$WINEPREFIX.display" ] && kill -0 "$(cat "$WINEPREFIX.display.xvfb" 2>/dev/null)" 2>/dev/null; then
  # The display of the ctest run's Wine session (wine-session.sh).
  export DISPLAY="$(cat "$WINEPREFIX.display")"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" </dev/null >/dev/null 2>&1 &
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
  export DISPLAY=":$(cat "$folder/display")"
fi

"$wine" "$@" >"$folder/out" 2>"$folder/err" </dev/null
status=$?
cat "$folder/out"
cat "$folder/err" >&2
if [ -n "$xvfb" ]; then
  # Bounded: a server kept running on purpose (wineserver -p) never ends.
  timeout 30 /usr/lib/wine/wineserver -w
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
fi
rm -rf "$folder"
exit $status
