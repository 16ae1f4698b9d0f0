#!/bin/sh
# Runs a window benchmark as a screen reader's user runs the window: on a private X server (xcb),
# with the AT-SPI bridge on, on a private D-Bus session with the accessibility bus, and a listener
# that takes every text, caret and name event as a screen reader does. With "off" the same
# desktop without the bridge, for the figures to compare.
# Usage: bench/with-screen-reader.sh on|off BENCHMARK [ARGUMENT...]
# e.g.   bench/with-screen-reader.sh on build/bench/bench_colorize \
#            --benchmark_filter='ColorizeAndPaint/font_steps|KeyInto'
here=$(dirname "$0")
bridge=$1
shift
. "$here/../tests/mainwin/privatedesktop.sh"
requireTools Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3
startWork
startXvfb
mkdir -m 700 "$work/home" "$work/config" "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
[ "$bridge" = on ] && export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- /usr/bin/python3 "$here/screenreaderlistener.py" "$@"
