#!/bin/sh
# Starts and stops the one Wine session every Windows test of a ctest run
# shares: an X display (the one $KALVOSH_WINE_DISPLAY names, else a private
# Xvfb), the Wine server kept running, and Wine's services started (wineboot).
# The display's name is written to PREFIX.display, where wine-on-display.sh
# finds it and gives it to every test program. Wine's desktop process does
# not last the session: it ends a second after the last program that used it,
# and the next program to need one starts it again, on that program's
# display, which is why every test program, the libraries' too, runs through
# wine-on-display.sh. A Wine server still running in the prefix when the
# session starts (a Wine program of the build, or of the user, ended a moment
# ago) may hold a desktop on a display that is gone: joined, it would fail
# every window with "Invalid window handle". It is let end first, or ended.
#   wine-session.sh start|stop PREFIX
set -u
action=$1
export WINEPREFIX="$2" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
if grep -q '^#arch=win32' "$WINEPREFIX/system.reg" 2>/dev/null; then
  wine=/usr/lib/wine/wine
fi
session="$WINEPREFIX.display"

case "$action" in
start)
  if [ -n "${KALVOSH_WINE_DISPLAY:-}" ]; then
    display=$KALVOSH_WINE_DISPLAY
    rm -f "$session.xvfb"
  else
    folder=$(mktemp -d)
    # Every output closed, or ctest would wait for the server and the display.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" </dev/null >/dev/null 2>&1 &
    echo $! >"$session.xvfb"
    tries=0
    while [ ! -s "$folder/display" ]; do
      tries=$((tries + 1))
      if [ "$tries" -gt 200 ]; then
        echo "wine-session.sh: Xvfb did not start" >&2
        exit 1
      fi
      sleep 0.05
    done
    display=":$(cat "$folder/display")"
    rm -rf "$folder"
  fi
  export DISPLAY="$display"
  # Let end gracefully, its registry written; but a server left persistent
  # (a run stopped before its session's end) never ends on its own: after a
  # while it is ended, its programs with it.
  if ! timeout 30 /usr/lib/wine/wineserver -w </dev/null >/dev/null 2>&1; then
    /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1
    timeout 30 /usr/lib/wine/wineserver -w </dev/null >/dev/null 2>&1
  fi
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1 || { echo "wine-session.sh: wineboot failed" >&2; exit 1; }
  echo "$display" >"$session"
  ;;
stop)
  rm -f "$session"
  /usr/lib/wine/wineserver -k 2>/dev/null
  if [ -s "$session.xvfb" ]; then
    kill "$(cat "$session.xvfb")" 2>/dev/null
    rm -f "$session.xvfb"
  fi
  ;;
esac
exit 0
