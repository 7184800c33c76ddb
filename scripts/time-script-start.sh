#!/usr/bin/env bash
# Times the README's start of the area editor on a built tree against the program alone,
# alternately in one run under Xvfb inside a private network namespace: from exec of
# `bash scripts/run-editor.sh`, and of the program itself, to the mapped main window, with
# the CPU time (user plus system) spent by then, the script's build step included.
#   bash scripts/time-script-start.sh [rounds, default 10]
# Uses the scripts' build folder (SUITE_BUILD_DIR, default build) and builds what is missing
# there first; an untimed start of the script precedes the rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10}
source scripts/prepare-build.sh
cmake --build "$build" -j"$(nproc)" --target area-editor map_timer >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

measure='
    timer=$1/tests/startup/map_timer
    "$timer" /bin/bash scripts/run-editor.sh >/dev/null
    for ((i = 0; i < $2; ++i)); do
        echo "program $("$timer" "$3/area-editor")"
        echo "script $("$timer" /bin/bash scripts/run-editor.sh)"
    done'
echo "load average before: $(cat /proc/loadavg)"
XDG_CONFIG_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
    unshare -n bash -c 'ip link set lo up && ip route add 224.0.0.0/4 dev lo &&
        ip route add 255.255.255.255 dev lo src 127.0.0.1 &&
        exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$0" _ "$@"' \
    "$measure" "$(realpath "$build")" "$rounds" "$program_dir" 2>"$scratch/output" |
    tee "$scratch/times" || {
    tail -n 20 "$scratch/output"
    exit 1
}
echo "load average after: $(cat /proc/loadavg)"

awk '
    { wall[$1] = wall[$1] " " $2; cpu[$1] = cpu[$1] " " $4 }
    function median(list,   v, n, i, j, x) {
        n = split(list, v, " ")
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) {
            x = v[j]; v[j] = v[j - 1]; v[j - 1] = x
        }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
        p = median(wall["program"]); s = median(wall["script"])
        printf "median exec to mapped window: program %.0f ms, run-editor.sh %.0f ms, ratio %.2fx (goal <= 2x)\n", p, s, s / p
        p = median(cpu["program"]); s = median(cpu["script"])
        printf "median CPU to mapped window:  program %.0f ms, run-editor.sh %.0f ms\n", p, s
    }' "$scratch/times"
