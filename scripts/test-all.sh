#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test inside a
# private network namespace, so no datagram of the tests leaves this machine. Ends with the
# start, wall and CPU time of each phase, also when a phase fails.
#
# The phases overlap where the CPU would otherwise wait: the long tests (label long) wait on
# the link's timers for minutes, so they start as soon as their programs are built and run
# while the rest of the tree builds, which compiles at a lower priority so that the tests'
# timers are served first; the fuzz build and its bounded runs go beside everything at the
# lowest priority, taking only the CPU time the builds and tests leave.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/cpu-ticks.sh
source scripts/private-net.sh

# Each phase runs in a subshell of its own, which counts the CPU time of its own commands
# only, also while other phases run beside it, and leaves its line in PHASE_DIR.
PHASE_DIR=$(mktemp -d)
RUN_START=$(date +%s%N)
declare -A BESIDE=()
# User plus system CPU time, in clock ticks, of every process shell $1 has waited for.
children_cpu_ticks() {
    local user sys
    read -r user sys < <(children_ticks "$1")
    echo $((user + sys))
}
tenths_since() { echo $((($(date +%s%N) - $1) / 100000000)); }
# timed <name> <command...>: runs the command and notes its start, wall and CPU time.
timed() {
    local name=$1 shell=$BASHPID start cpu line status=0
    shift
    start=$(date +%s%N)
    line=$PHASE_DIR/$start.phase
    echo "$name $(((start - RUN_START) / 100000000)) - -" >"$line"
    cpu=$(children_cpu_ticks "$shell")
    "$@" || status=$?
    ((status == 0)) || name+=:failed
    echo "$name $(((start - RUN_START) / 100000000)) $(tenths_since "$start") \
$((($(children_cpu_ticks "$shell") - cpu) * 10 / TICKS))" >"$line"
    return "$status"
}
# phase <name> <command...>: runs the command as a phase.
phase() { (timed "$@"); }
# beside <name> <command...>: starts the command in the background, in a process group of its
# own (so that it can be stopped whole), its output kept until it is awaited.
beside() {
    set -m
    "${@:2}" >"$PHASE_DIR/$1.log" 2>&1 &
    set +m
    BESIDE[$1]=$!
}
# await <name>: waits for the command started beside, prints its output and returns its status.
await() {
    local status=0
    wait "${BESIDE[$1]}" || status=$?
    unset "BESIDE[$1]"
    cat "$PHASE_DIR/$1.log"
    return "$status"
}
print_phases() {
    local line name from wall cpu
    printf '%-22s %10s %10s %10s\n' phase "start (s)" "wall (s)" "CPU (s)"
    for line in "$PHASE_DIR"/*.phase; do
        [[ -e $line ]] || continue
        read -r name from wall cpu <"$line"
        [[ $wall != - ]] || name+=:stopped
        [[ $wall == - ]] || wall=$(tenths "$wall")
        [[ $cpu == - ]] || cpu=$(tenths "$cpu")
        printf '%-22s %10s %10s %10s\n' "$name" "$(tenths "$from")" "$wall" "$cpu"
    done
    printf '%-22s %10s %10s %10s\n' total 0.0 "$(tenths "$(tenths_since "$RUN_START")")" \
        "$(tenths $(($(children_cpu_ticks $$) * 10 / TICKS)))"
}
# On the way out, also after a failure: stops what still runs beside and prints the phases.
finish() {
    local name
    for name in "${!BESIDE[@]}"; do
        kill -- -"${BESIDE[$name]}" 2>/dev/null || true
        await "$name" || true
    done
    print_phases
    rm -rf "$PHASE_DIR"
}
trap finish EXIT

phase install bash scripts/install-deps.sh
export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
JOBS=$(nproc)
# lld links the hundred-odd test programs in a fifth of the time the system linker takes; one
# thread each: Ninja already runs a link per core, and lld's own threads took about a quarter
# more CPU per link.
# Ninja, as make's own pass over the thousand-odd targets costs about two minutes of CPU
# even when nothing is left to build.
configure() {
    # A folder an earlier run configured for make starts over: CMake keeps a folder's generator.
    if [[ -f $1/CMakeCache.txt ]] &&
        ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt"; then
        rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
    fi
    cmake -S . -B "$1" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -Wl,--threads=1" "${@:2}" >/dev/null
}

# The fuzz targets, built apart with Clang and libFuzzer under the sanitizers (optimised: a
# bounded run of the unoptimised link takes seven times as long), each run for a bounded
# number of inputs from a fixed seed, one to a core.
fuzz_build() {
    configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON &&
        cmake --build build-fuzz -j"$JOBS" --target suite_fuzzers
}
fuzz() {
    renice -n 19 -p "$BASHPID" >/dev/null
    phase fuzz-build fuzz_build &&
        phase fuzz-run ctest --test-dir build-fuzz --output-on-failure --no-tests=error \
            -j"$JOBS" -L fuzz
}
beside fuzz fuzz

# Clang without optimisation (but for the three files of common/ that every line's bytes go
# through and the editor link's scheduler, see common/CMakeLists.txt and
# editor/builds/CMakeLists.txt), with line tables: sanitizer reports keep their lines,
# and the whole tree compiles in two thirds of the CPU GCC's -O1 takes. Without the
# precompiled Qt headers, which would bring every file the Qt classes it forgot to include:
# every other build compiles without them, so each file of the tree must compile on its own
# includes, and this build is where that is checked.
phase configure configure build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
      -DSUITE_SANITIZE=ON -DSUITE_PRECOMPILE_QT=OFF
build=build-test
source scripts/start-stamps.sh
# Most tests wait on the link's timers and sockets rather than on the CPU, each in a network
# namespace of its own: four run to a core (SUITE_TEST_SLOTS_PER_CORE, cmake/SuiteTargets.cmake).
# The tests' discovery searches and listeners stay on the namespace's loopback
# (private-net.sh says which routes they need). A run that selects no test fails, which ctest
# alone would pass. Arguments given to this script go to both runs: each must still select one.
CTEST=("${in_private_net[@]}" ctest --test-dir build-test --output-on-failure --no-tests=error
       -j"$((4 * JOBS))" --timeout 300)
phase build-long cmake --build build-test -j"$JOBS" --target suite_long_tests
beside tests-long phase tests-long "${CTEST[@]}" -L '^long$' -LE '^busy_core$' "$@"
# The README's start commands, run by a test against this folder, find it built. The long
# tests beside it count on their time-outs (the tool windows' 100 ms and 500 ms device
# time-outs among them), so the compile runs at a lower priority: the tests get the CPU first.
phase build stamped_build "$whole_build_stamp" nice -n 10 cmake --build build-test -j"$JOBS"
# The other tests take the slots when the long ones are done.
failed=()
await tests-long || failed+=(tests-long)
phase tests "${CTEST[@]}" -LE '^(busy_core|long)$' "$@" || failed+=(tests)
await fuzz || failed+=(fuzz)
if ((${#failed[@]})); then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
