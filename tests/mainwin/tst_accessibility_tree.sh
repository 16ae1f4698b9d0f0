#!/bin/sh
# Walks the real program's accessibility tree as a screen reader reads it over AT-SPI, under a
# private X server and a private D-Bus session, with settings in a folder of its own:
# tst_accessibility_tree.sh FADEWRIGHT. Exits 77 (skipped) when a tool is missing.
program=$1
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
. "$here/privatedesktop.sh"
requireTools Xvfb dbus-run-session dbus-send "$launcher" "$python"
"$python" -c 'import pyatspi' >/dev/null 2>&1 || {
    echo "python3-pyatspi is not installed: skipped"
    exit 77
}
startWork
startXvfb
# The server takes connections once its socket answers.
await "$python" -c "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])" \
    "/tmp/.X11-unix/X${DISPLAY#:}" || { echo "Xvfb does not answer"; cat "$work/xvfb.log"; exit 1; }
mkdir -m 700 "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
# Never the user's settings, session or accessibility bus.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- "$python" "$here/tst_accessibility_tree.py" "$launcher" "$program"
