# Sourced by the scripts that run the program on a private desktop (an X server, a compositor):
# . "$(dirname "$0")/privatedesktop.sh". It gives them a private work folder that goes with
# whatever they started, and a way to wait for a service without a fixed sleep.

# Exits 77 (skipped) when one of the tools is not installed.
requireTools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "$tool is not installed: skipped"
            exit 77
        }
    done
}

# A private folder in $work; it and every process named in $started go at exit.
startWork() {
    work=$(mktemp -d) || exit 1
    chmod 700 "$work"
    started=
    trap stopWork EXIT INT TERM
}
stopWork() {
    for pid in $started; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}

# Waits up to five seconds for a command to succeed.
await() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        [ $tries -ge 100 ] && return 1
        sleep 0.05
        tries=$((tries + 1))
    done
}

# Starts a private X server and exports its DISPLAY. Without -noreset the server starts afresh
# whenever its last client leaves, and refuses a client that comes in meanwhile.
startXvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    started="$started $!"
    await test -s "$work/display" || {
        echo "Xvfb did not start"
        cat "$work/xvfb.log"
        exit 1
    }
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
