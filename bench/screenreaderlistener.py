"""Starts the accessibility bus and a listener for the events a screen reader follows, runs the
benchmark given on the command line, and prints how many events and characters came in, by
event and object.

Run inside a private D-Bus session (bench/with-screen-reader.sh):
    screenreaderlistener.py BENCHMARK [ARGUMENT...]
"""

import subprocess
import sys
import threading
import time



def name_owned(name):
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        capture_output=True, text=True).stdout.strip().endswith("true")


launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
deadline = time.monotonic() + 10
while not name_owned("org.a11y.Bus"):
    if time.monotonic() > deadline:
        sys.exit("the accessibility bus did not start")
    time.sleep(0.05)
import pyatspi  # noqa: E402 (the bus must be up before the library looks for it)

heard = {}


def safe_path(source):
    try:
        return source.path
    except Exception:
        return "?"


def on_event(event):
    kind = "%s %s" % (event.type, safe_path(event.source))
    count = heard.setdefault(kind, [0, 0])
    count[0] += 1
    if isinstance(event.any_data, str):
        count[1] += len(event.any_data)


EVENTS = ["object:text-changed", "object:text-caret-moved", "object:property-change",
          "object:state-changed", "focus:"]
pyatspi.Registry.registerEventListener(on_event, *EVENTS)
benchmark = subprocess.Popen(sys.argv[1:])
threading.Thread(target=lambda: (benchmark.wait(), pyatspi.Registry.stop()), daemon=True).start()
pyatspi.Registry.start()
for kind, (events, characters) in sorted(heard.items()):
    print("the listener heard %d %s events, %d characters" % (events, kind, characters))
launcher.terminate()
sys.exit(benchmark.returncode)
