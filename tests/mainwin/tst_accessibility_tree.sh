#!/bin/sh
# Walks the real program's accessibility tree as a screen reader reads it over AT-SPI, under a
# private X server and a private D-Bus session, with settings in a folder of its own:
# tst_accessibility_tree.sh FADEWRIGHT. Exits 77 (skipped) when a tool is missing.
program=$1
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
for tool in Xvfb dbus-run-session dbus-send "$launcher" "$python"; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "$tool is not installed: skipped"
        exit 77
    }
done
"$python" -c 'import pyatspi' >/dev/null 2>&1 || {
    echo "python3-pyatspi is not installed: skipped"
    exit 77
}
work=$(mktemp -d) || exit 1
xvfb=
cleanup() {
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
# The server takes connections once its socket answers.
await "$python" -c "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])" \
    "/tmp/.X11-unix/X${DISPLAY#:}" || { echo "Xvfb does not answer"; cat "$work/xvfb.log"; exit 1; }
mkdir -m 700 "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
# Never the user's settings, session or accessibility bus.
export DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- "$python" "$here/tst_accessibility_tree.py" "$launcher" "$program"
