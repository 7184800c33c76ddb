#!/usr/bin/env bash
# Runs a program on the X display xvfb-run opened, under the openbox window manager, so
# every window gets the frame and title bar a user's desktop gives it.
set -u
openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
# The window manager has taken the screen once the root window names its check window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
