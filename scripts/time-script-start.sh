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
source scripts/startup-rounds.sh

measure='
    timer=$1/tests/startup/map_timer
    "$timer" /bin/bash scripts/run-editor.sh >/dev/null
    for ((i = 0; i < $2; ++i)); do
        echo "program $("$timer" "$3/area-editor")"
        echo "script $("$timer" /bin/bash scripts/run-editor.sh)"
    done'
run_rounds "$measure" "$(realpath "$build")" "$rounds" "$program_dir"
median_of '
    p = median(mapped["program"]); s = median(mapped["script"])
    printf "median exec to mapped window: program %.0f ms, run-editor.sh %.0f ms, ratio %.2fx (goal <= 2x)\n", p, s, s / p
    p = median(cpu["program"]); s = median(cpu["script"])
    printf "median CPU to mapped window:  program %.0f ms, run-editor.sh %.0f ms\n", p, s'
