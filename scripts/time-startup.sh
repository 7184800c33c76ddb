#!/usr/bin/env bash
# Times the area editor against an empty Qt Widgets window, alternately in one run under Xvfb,
# inside a private network namespace (the editor broadcasts its discovery search once its
# window is up): from exec to the mapped main window, and from exec to the first idle after
# it (the editor still paints and makes its OpenGL viewport after mapping).
#   bash scripts/time-startup.sh [build folder, default build-rel] [rounds, default 10]
# The build folder is configured as a Release build if it is not yet there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
rounds=${2:-10}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
SUITE_BUILD_DIR=$build
source scripts/prepare-build.sh
cmake --build "$build" -j"$(nproc)" --target area-editor map_timer empty_window >/dev/null
source scripts/startup-rounds.sh

measure='
    timer=$1/tests/startup/map_timer
    for ((i = 0; i < $2; ++i)); do
        echo "empty $("$timer" "$1/tests/startup/empty_window")"
        echo "editor $("$timer" "$3/area-editor")"
    done'
run_rounds "$measure" "$(realpath "$build")" "$rounds" "$program_dir"
median_of '
    e = median(mapped["empty"]); a = median(mapped["editor"])
    printf "median exec to mapped window: empty %.1f ms, area editor %.1f ms, ratio %.2fx (goal <= 1.5x)\n", e, a, a / e
    e = median(idle["empty"]); a = median(idle["editor"])
    printf "median exec to first idle after mapping: empty %.1f ms, area editor %.1f ms, ratio %.2fx\n", e, a, a / e'
