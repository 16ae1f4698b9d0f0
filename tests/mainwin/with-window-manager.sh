#!/bin/sh
# Runs a test program under a private X server with a real window manager, which frames windows
# the way users see them: with-window-manager.sh WM PROGRAM [ARGS...], WM one of openbox, icewm,
# metacity or fluxbox. Exits 77 (skipped) when Xvfb or the window manager is not installed.
wm=$1
shift
case $wm in
openbox | fluxbox | icewm | metacity) ;;
*)
    echo "unknown window manager: $wm"
    exit 1
    ;;
esac
. "$(dirname "$0")/privatedesktop.sh"
requireTools Xvfb xdotool "$wm"
startWork
startXvfb
case $wm in
openbox) HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
fluxbox) HOME=$work fluxbox -no-slit -no-toolbar >"$work/wm.log" 2>&1 & ;;
icewm) HOME=$work icewm >"$work/wm.log" 2>&1 & ;;
metacity) HOME=$work metacity --sm-disable >"$work/wm.log" 2>&1 & ;;
esac
started="$started $!"
# The window manager is up once it has published its desktops on the root window.
await xdotool get_desktop || { echo "$wm did not start"; cat "$work/wm.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
