#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test inside a
# private network namespace, so no datagram of the tests leaves this machine. Ends with the
# wall and CPU time of each phase, also when a phase fails.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/cpu-ticks.sh
source scripts/private-net.sh
# User plus system CPU time, in clock ticks, of every process this shell has waited for.
children_cpu_ticks() {
    local user sys
    read -r user sys < <(children_ticks)
    echo $((user + sys))
}
PHASES=()
RUNNING=""
# phase <name> <command...>: runs the command and notes its wall and CPU time.
phase() {
    RUNNING=$1
    START_WALL=$(date +%s%N)
    START_CPU=$(children_cpu_ticks)
    shift
    "$@"
    note_phase "$RUNNING"
    RUNNING=""
}
note_phase() {
    local wall=$((($(date +%s%N) - START_WALL) / 100000000))
    local cpu=$((($(children_cpu_ticks) - START_CPU) * 10 / TICKS))
    PHASES+=("$1 $wall $cpu")
}
print_phases() {
    local name wall cpu
    [[ -z $RUNNING ]] || note_phase "$RUNNING:failed"
    printf '%-22s %10s %10s\n' phase "wall (s)" "CPU (s)"
    for p in "${PHASES[@]}"; do
        read -r name wall cpu <<<"$p"
        printf '%-22s %10s %10s\n' "$name" "$(tenths "$wall")" "$(tenths "$cpu")"
    done
}
trap print_phases EXIT

phase install bash scripts/install-deps.sh
export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Clang without optimisation, with line tables: sanitizer reports keep their lines, and the
# whole tree compiles in two thirds of the CPU GCC's -O1 takes (two cores compile everything
# from an empty cache in about 17 minutes). Without the precompiled Qt headers, which would
# bring every file the Qt classes it forgot to include: every other build compiles without
# them, so each file of the tree must compile on its own includes, and this build is where
# that is checked.
phase configure cmake -S . -B build-test -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DSUITE_SANITIZE=ON -DSUITE_PRECOMPILE_QT=OFF >/dev/null
build=build-test
source scripts/start-stamps.sh
# The README's start commands, run by a test against this folder, find it built.
phase build stamped_build "$whole_build_stamp" cmake --build build-test -j"$(nproc)"
# Most tests wait on the link's timers and sockets rather than on the CPU, each in a network
# namespace of its own: four run to a core (SUITE_TEST_SLOTS_PER_CORE, cmake/SuiteTargets.cmake).
CTEST=(ctest --test-dir build-test --output-on-failure -j"$((4 * $(nproc)))" --timeout 300
       -LE busy_core "$@")
# The tests' discovery searches and listeners stay on the namespace's loopback
# (private-net.sh says which routes they need).
phase tests "${in_private_net[@]}" "${CTEST[@]}"

# The fuzz targets, built apart with Clang and libFuzzer under the sanitizers, each run for
# a bounded number of inputs from a fixed seed, one to a core.
fuzz_build() {
    cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DSUITE_FUZZ=ON >/dev/null
    cmake --build build-fuzz -j"$(nproc)" --target suite_fuzzers
}
phase fuzz-build fuzz_build
phase fuzz-run ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)" -L fuzz
