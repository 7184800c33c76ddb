# shellcheck shell=bash
# Sourced by the start scripts from the repository's top folder. Readies the build folder,
# SUITE_BUILD_DIR or else `build`, without repeating work a current build does not need: the
# package list is checked only on the first run and after install-deps.sh changed, and the
# folder is configured only while it holds no generated build that names the program folder
# (the build tool configures again by itself when a CMakeLists.txt changed). Sets
#   build        the build folder
#   program_dir  the folder the programs are built in (its cache entry SUITE_PROGRAM_DIR)
#   stage_dir    the launcher's staged folder (its cache entry SUITE_LAUNCHER_STAGE_DIR)
# and defines build_targets, which builds only when something may have changed.
# Also gives Qt the private runtime folder it warns about when XDG_RUNTIME_DIR is unset.
build=${SUITE_BUILD_DIR:-build}
packages_checked=$build/.packages-checked
if [[ ! $packages_checked -nt scripts/install-deps.sh ]]; then
    bash scripts/install-deps.sh
    mkdir -p "$build"
    touch "$packages_checked"
fi

# cache_entry <name>: the value the build folder's configuration gives that cache entry.
cache_entry() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

if [[ ! -f $build/cmake_install.cmake ]] || ! grep -q "^SUITE_PROGRAM_DIR:" "$build/CMakeCache.txt"; then
    # A folder configured before keeps its build type and options.
    build_type=()
    [[ -f $build/CMakeCache.txt ]] || build_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    cmake -S . -B "$build" "${build_type[@]}" >/dev/null
fi
# shellcheck disable=SC2034 # read by the scripts that source this file
program_dir=$(cache_entry SUITE_PROGRAM_DIR)
# shellcheck disable=SC2034
stage_dir=$(cache_entry SUITE_LAUNCHER_STAGE_DIR)

if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
    export XDG_RUNTIME_DIR
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

source scripts/start-stamps.sh

# Runs the build tool, showing its errors and warnings but, of its progress lines, only the
# percentage, on a terminal. make writes the compiler's messages to the error output and
# counts in per cent; Ninja (the test command's folders) writes them to its output among
# its steps, which it counts as done/all.
build_quietly() {
    echo "Building $* in $build (only what changed; the first build takes several minutes)"
    local tty=0
    [[ -t 1 ]] && tty=1
    cmake --build "$build" -j"$(nproc)" --target "$@" | awk -v tty=$tty '
        function show(percent) {
            if (tty && percent != shown) { printf "\r%3d%%", percent; fflush(); shown = percent }
        }
        match($0, /^\[ *[0-9]+%\]/) { show(substr($0, RSTART + 1, RLENGTH - 2) + 0); next }
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), step, "/")
            ninja = 1
            show(int(100 * step[1] / step[2]))
            next
        }
        ninja { print }
        END { if (tty && shown != "") printf "\r    \r" }'
}

# build_targets <file the start needs>... -- <target>...: builds the targets unless the last
# build of them is current and every file the start needs is there. Starts from one build
# folder at the same time build one after another: two build tools in one folder would write
# the same files.
build_targets() {
    local needs=()
    while [[ $1 != -- ]]; do
        needs+=("$1")
        shift
    done
    shift
    local stamp
    stamp=$build/.start-stamps/$(IFS=+ && echo "$*")
    stamp_current "$stamp" "${needs[@]}" && return
    mkdir -p "${stamp%/*}"
    (
        flock 9
        stamp_current "$stamp" "${needs[@]}" && exit
        stamped_build "$stamp" build_quietly "$@"
    ) 9>"${stamp%/*}/lock"
}
