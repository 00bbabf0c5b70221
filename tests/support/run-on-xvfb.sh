#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and returns its status.
#   run-on-xvfb.sh <command> [arguments...]
# -noreset: an X server resets when its last client leaves and drops the
# connections that arrive meanwhile, so a test that starts programs one
# after another (the program under test, xdotool) would now and then find
# no display. -displayfd: the server picks a free display number itself and
# says which once it accepts connections; "xvfb-run -a" guesses one from the
# lock files in /tmp, and runs that start together can pick the same.
# KX_XVFB_SCREEN gives the screen another size than 1280x1024 (WIDTHxHEIGHT).
set -euo pipefail

folder="$(mktemp -d "${TMPDIR:-/tmp}/kx-xvfb.XXXXXX")"
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

mkfifo "$folder/display"
screen="${KX_XVFB_SCREEN:-1280x1024}"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen}x24" 3>"$folder/display" >"$folder/server.log" 2>&1 &
server=$!
display=
read -r display <"$folder/display" || true
if [ -z "$display" ]; then
    echo "run-on-xvfb: the X server did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi

unset XAUTHORITY
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
