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
for program in Xvfb xdotool "$wm"; do
    command -v "$program" >/dev/null 2>&1 || {
        echo "$program is not installed: skipped"
        exit 77
    }
done
work=$(mktemp -d) || exit 1
xvfb=
wmPid=
cleanup() {
    [ -n "$wmPid" ] && kill "$wmPid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Waits up to five seconds for a command to succeed.
await() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        [ $tries -ge 100 ] && return 1
        sleep 0.05
        tries=$((tries + 1))
    done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
await test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
case $wm in
openbox) HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
fluxbox) HOME=$work fluxbox -no-slit -no-toolbar >"$work/wm.log" 2>&1 & ;;
icewm) HOME=$work icewm >"$work/wm.log" 2>&1 & ;;
metacity) HOME=$work metacity --sm-disable >"$work/wm.log" 2>&1 & ;;
esac
wmPid=$!
# The window manager is up once it has published its desktops on the root window.
await xdotool get_desktop || { echo "$wm did not start"; cat "$work/wm.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
