#!/bin/sh
# Runs a test program as a native Wayland client of a private Weston compositor on its headless
# back-end. Exits 77 (skipped) when weston is not installed.
command -v weston >/dev/null 2>&1 || {
    echo "weston is not installed: skipped"
    exit 77
}
work=$(mktemp -d) || exit 1
chmod 700 "$work"
compositor=
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

XDG_RUNTIME_DIR=$work weston --backend=headless-backend.so --socket=fadewright-test \
    --width=1280 --height=1024 --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
# Waits up to five seconds for the compositor's socket.
tries=0
while [ ! -S "$work/fadewright-test" ] && [ $tries -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
done
[ -S "$work/fadewright-test" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }

XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=fadewright-test QT_QPA_PLATFORM=wayland "$@"
