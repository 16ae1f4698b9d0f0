#!/bin/sh
# Runs a test program as a native Wayland client of a private Weston compositor on its headless
# back-end. Exits 77 (skipped) when weston is not installed.
. "$(dirname "$0")/privatedesktop.sh"
requireTools weston
startWork
XDG_RUNTIME_DIR=$work weston --backend=headless-backend.so --socket=fadewright-test \
    --width=1280 --height=1024 --idle-time=0 >"$work/weston.log" 2>&1 &
started="$started $!"
await test -S "$work/fadewright-test" || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }

XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=fadewright-test QT_QPA_PLATFORM=wayland "$@"
