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
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

measure='
    timer=$1/tests/startup/map_timer
    for ((i = 0; i < $2; ++i)); do
        echo "empty $("$timer" "$1/tests/startup/empty_window")"
        echo "editor $("$timer" "$3/area-editor")"
    done'
XDG_CONFIG_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
    unshare -n bash -c 'ip link set lo up && ip route add 224.0.0.0/4 dev lo &&
        exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$0" _ "$@"' \
    "$measure" "$(realpath "$build")" "$rounds" "$program_dir" | tee "$scratch/times"

awk '
    { mapped[$1] = mapped[$1] " " $2; idle[$1] = idle[$1] " " $3 }
    function median(list,   v, n, i, j, x) {
        n = split(list, v, " ")
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) {
            x = v[j]; v[j] = v[j - 1]; v[j - 1] = x
        }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
        e = median(mapped["empty"]); a = median(mapped["editor"])
        printf "median exec to mapped window: empty %.1f ms, area editor %.1f ms, ratio %.2fx (goal <= 1.5x)\n", e, a, a / e
        e = median(idle["empty"]); a = median(idle["editor"])
        printf "median exec to first idle after mapping: empty %.1f ms, area editor %.1f ms, ratio %.2fx\n", e, a, a / e
    }' "$scratch/times"
