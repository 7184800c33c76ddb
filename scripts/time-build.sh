#!/usr/bin/env bash
# Measures, for each source tree given (clones or worktrees; this repository when none), what
# the README's first command costs to build from nothing and what the compiler cache saves:
#   first   configure as scripts/prepare-build.sh does and build the editor, with an empty cache;
#   second  the same again after removing the build folder, with that cache now filled.
# Prints wall, user and system CPU time of each, the cache's hits, misses and the calls it did
# not cache (by reason) in that build, and the number of -Winvalid-pch warnings. The trees'
# first builds run one after another, then their second builds, so a change in the machine's
# load falls on every tree alike; the load average is printed before each build.
# Each tree builds in its own folder build-timing/ (removed after; the tree's build/ stays) with
# its own cache in a scratch folder, so nothing is installed and the user's cache is untouched.
#   bash scripts/time-build.sh [tree...] [-- cmake-option...]
# The cmake options replace the default -DCMAKE_BUILD_TYPE=RelWithDebInfo, e.g. the test
# command's build: -- -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
#   "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DSUITE_SANITIZE=ON -DSUITE_PRECOMPILE_QT=OFF
#   TIME_BUILD_TARGET=<target> (default area-editor; all for everything),
#   TIME_BUILD_JOBS=<n> (default nproc)
set -euo pipefail
TARGET=${TIME_BUILD_TARGET:-area-editor}
JOBS=${TIME_BUILD_JOBS:-$(nproc)}
BUILD_DIR=build-timing
command -v ccache >/dev/null || { echo "time-build.sh measures the build with ccache: install it" >&2; exit 2; }

TREES=()
while (($# > 0)) && [[ $1 != -- ]]; do
    [[ -f $1/CMakeLists.txt ]] || { echo "not a source tree: $1" >&2; exit 2; }
    TREES+=("$(cd "$1" && pwd)")
    shift
done
((${#TREES[@]} > 0)) || TREES=("$(cd "$(dirname "$0")/.." && pwd)")
(($# == 0)) || shift
CONFIGURE=("$@")
((${#CONFIGURE[@]} > 0)) || CONFIGURE=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/time-build.XXXXXX")
cleanup() {
    for tree in "${TREES[@]}"; do rm -rf "${tree:?}/$BUILD_DIR"; done
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

# Only each tree's own build files decide how the cache is used: the caller's settings are
# dropped, and each tree gets an empty cache of its own.
while read -r name; do unset "$name"; done < <(compgen -e | grep '^CCACHE_' || true)
unset MAKEFLAGS CMAKE_BUILD_PARALLEL_LEVEL

source "$(dirname "$0")/cpu-ticks.sh"
seconds() { tenths $(($1 * 10 / TICKS)); }

# The calls of the last build that the cache did not look up, by reason (ccache's own names).
not_cached() {
    ccache --print-stats | awk -F'\t' '
        $1 ~ /(hit|miss|read|write|size|files|timestamp|cleanups|recache)/ { next }
        $2 > 0 { printf "%s%s=%d", sep, $1, $2; sep = "," }
        END { if (sep == "") printf "-" }'
}
stat_of() { ccache --print-stats | awk -F'\t' -v key="$1" '$1 == key { print $2 }'; }

RESULTS=()
# measure <index> <first|second>: builds tree <index> from nothing and notes the figures.
measure() {
    local tree=${TREES[$1]} log=$SCRATCH/$1-$2.log status=ok
    export CCACHE_DIR=$SCRATCH/ccache-$1 CCACHE_TEMPDIR=$SCRATCH/ccache-$1/tmp
    echo "load $(cut -d' ' -f1-3 /proc/loadavg): $2 build of $tree" >&2
    rm -rf "${tree:?}/$BUILD_DIR"
    ccache -z >/dev/null
    local start_wall start_user start_sys end_user end_sys
    start_wall=$(date +%s%N)
    read -r start_user start_sys < <(children_ticks)
    if ! (cd "$tree" &&
        cmake -S . -B "$BUILD_DIR" "${CONFIGURE[@]}" &&
        cmake --build "$BUILD_DIR" -j"$JOBS" --target "$TARGET") >"$log" 2>&1; then
        status=FAILED
        tail -n 20 "$log" >&2
    fi
    local wall=$((($(date +%s%N) - start_wall) / 100000000))
    read -r end_user end_sys < <(children_ticks)
    local hits=$(($(stat_of direct_cache_hit) + $(stat_of preprocessed_cache_hit)))
    local warnings
    warnings=$(grep -c -- '-Winvalid-pch' "$log" || true)
    RESULTS+=("$(printf '%-6s %-6s %8s %8s %8s %6s %6s %8s  %s' "$1" "$2" "$(tenths "$wall")" \
        "$(seconds $((end_user - start_user)))" "$(seconds $((end_sys - start_sys)))" \
        "$hits" "$(stat_of cache_miss)" "$warnings" "$status $(not_cached)")")
}

echo "load average at start: $(cat /proc/loadavg)"
echo "$(nproc) processors, -j$JOBS, target $TARGET, $(ccache --version | head -n 1)"
echo "configure: ${CONFIGURE[*]}"
for i in "${!TREES[@]}"; do
    echo "tree $i: ${TREES[$i]} at $(git -C "${TREES[$i]}" log -1 --format='%h %s' 2>/dev/null |
        cut -c1-70)$([[ -z $(git -C "${TREES[$i]}" status --porcelain 2>/dev/null) ]] ||
        echo ' (uncommitted changes)')"
done
for i in "${!TREES[@]}"; do measure "$i" first; done
for i in "${!TREES[@]}"; do measure "$i" second; done
echo "load average at end: $(cat /proc/loadavg)"
printf '%-6s %-6s %8s %8s %8s %6s %6s %8s  %s\n' tree build "wall (s)" "user (s)" "sys (s)" \
    hits misses warnings "not cached"
printf '%s\n' "${RESULTS[@]}"
