#!/usr/bin/env bash
# Runs a program on the X display xvfb-run opened, under the openbox window manager, so
# every window gets the frame and title bar a user's desktop gives it.
set -u
wm=
trap '[[ -n "$wm" ]] && { kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; }' EXIT
# The window manager has taken the screen once the root window names its check window. On a
# loaded machine the display may not take a client at once: a window manager that gave up
# is started again a few times.
for attempt in 1 2 3 4 5; do
    openbox --sm-disable &
    wm=$!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$wm" 2>/dev/null && break
    wait "$wm" 2>/dev/null
    wm=
    if ((attempt == 5)); then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.5
done
"$@"
