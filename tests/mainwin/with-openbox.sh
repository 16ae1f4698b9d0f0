#!/bin/sh
# Runs a test program under a private X server with the openbox window manager, which frames
# windows the way users see them. Exits 77 (skipped) when Xvfb or openbox is not installed.
command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || {
    echo "Xvfb or openbox is not installed: skipped"
    exit 77
}
work=$(mktemp -d) || exit 1
xvfb=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Waits up to five seconds for a file to be non-empty.
await() {
    tries=0
    while [ ! -s "$1" ] && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    [ -s "$1" ]
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
await "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
HOME=$work openbox --sm-disable --startup "sh -c 'echo up > $work/wm'" >"$work/wm.log" 2>&1 &
wm=$!
await "$work/wm" || { echo "openbox did not start"; cat "$work/wm.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
