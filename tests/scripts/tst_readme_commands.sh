#!/usr/bin/env bash
# Runs the start commands README.md gives, as a newcomer types them from the source folder,
# all at once, each on an X server of its own under a window manager and in a private network
# namespace of its own, so that no command finds another's window, emulator or ports. Each
# must bring up its program's window, which must still be up, with the command still
# running, a few seconds later; then the command and everything it started (its process
# group) is stopped.
#   tst_readme_commands.sh <source folder>
# SUITE_BUILD_DIR points the scripts at a built tree (ctest gives them its own), so they
# build only what is missing there; the scripts' build steps take turns (prepare-build.sh).
set -uo pipefail
self=$(realpath "$0")
mode=main
if [[ ${1:-} == --* ]]; then
    mode=${1#--}
    shift
fi
source_dir=$(realpath "$1")
shift
cd "$source_dir" || exit 1

# Each README command and the program whose window it must bring up.
commands=(
    "bash scripts/run-editor.sh|area-editor"
    "bash scripts/run-editor.sh area-editor-nav|area-editor-nav"
    "bash scripts/run-editor.sh area-editor-yf|area-editor-yf"
    "bash scripts/run-launcher.sh|launcher"
    "SUITE_PRIVATE_NET=1 bash scripts/run-editor.sh|area-editor"
    "bash scripts/try-without-device.sh editor|area-editor"
    "DISCOVERY=udp bash scripts/try-without-device.sh editor|area-editor"
    "bash scripts/try-without-device.sh editor-nav|area-editor-nav"
    "bash scripts/try-without-device.sh editor-yf|area-editor-yf"
    "bash scripts/try-without-device.sh gyro|param-tool-gyro"
    "bash scripts/try-without-device.sh encoder|param-tool-encoder"
    "bash scripts/try-without-device.sh launcher|launcher"
)
# s from the command to its window: a build step, after the others' steps on a busy machine
window_limit=${README_WINDOW_LIMIT:-600}
stay=4 # s the program must keep running with its window up

fail() {
    echo "FAIL: $*"
    failed=1
}

# A start command shown at the start of a line in one of the README's code blocks.
readme_commands() {
    sed -n 's/^\(bash scripts\/\(run-[a-z]*\|try-without-device\)\.sh[^#]*\).*$/\1/p' README.md |
        sed 's/ *$//'
}

# The README and this table name the same commands.
check_readme() {
    local entry command known
    for entry in "${commands[@]}"; do
        command=${entry%|*}
        grep -qF -- "$command" README.md || fail "$command" "is not in README.md"
    done
    while read -r command; do
        known=0
        for entry in "${commands[@]}"; do
            [[ ${entry%|*} == "$command" ]] && known=1
        done
        ((known)) || fail "$command" "is in README.md but not run by this test"
    done < <(readme_commands)
}

# The id of a viewable top-level window of <program>, found by its window class.
program_window() {
    local id
    for id in $(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) .*: (\"$1\" .*/\1/p"); do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

show_log() {
    echo "  last lines it printed:"
    tail -n 25 "$1" | sed 's/^/  | /'
}

group=
stop_group() {
    [[ -n $group ]] || return 0
    kill -TERM -- "-$group" 2>/dev/null
    for _ in {1..50}; do
        kill -0 -- "-$group" 2>/dev/null || break
        sleep 0.2
    done
    kill -KILL -- "-$group" 2>/dev/null
    wait "$group" 2>/dev/null
    group=
}

# try_command <command> <program> <log>
try_command() {
    local command=$1 program=$2 log=$3 window status
    echo "== $command"
    local began=$SECONDS
    # Its own session: the command and all it starts form one process group, which the
    # try script's own clean-up ends without reaching this test.
    setsid bash -c "$command" >"$log" 2>&1 </dev/null &
    group=$!
    until window=$(program_window "$program"); do
        if ! kill -0 "$group" 2>/dev/null; then
            wait "$group"
            status=$?
            group=
            fail "$command" "ended (status $status) before a $program window showed"
            show_log "$log"
            return
        fi
        if ((SECONDS - began >= window_limit)); then
            fail "$command" "showed no $program window within $window_limit s"
            show_log "$log"
            stop_group
            return
        fi
        sleep 0.2
    done
    echo "   $program window $window after $((SECONDS - began)) s"
    sleep "$stay"
    if ! kill -0 "$group" 2>/dev/null; then
        fail "$command" "ended within $stay s of showing its $program window"
        show_log "$log"
    elif ! program_window "$program" >/dev/null; then
        fail "$command" "closed its $program window within $stay s"
        show_log "$log"
    fi
    stop_group
    # The next command on this screen must not find this one's window.
    for _ in {1..25}; do
        program_window "$program" >/dev/null || break
        sleep 0.2
    done
}

# On the screen of one lane, under its window manager: the commands of the given entries,
# one after another. Prints a FAIL line for each command that fails.
run_commands() {
    local lane_dir=$1 index
    shift
    failed=0
    trap 'stop_group' EXIT
    trap 'exit 1' TERM INT
    echo $$ >"$lane_dir/commands.pid" # the test stops the lane through it
    export XDG_CONFIG_HOME=$lane_dir/config # the programs' settings stay out of the user's
    unset QT_QPA_PLATFORM
    for index in "$@"; do
        local entry=${commands[$index]}
        try_command "${entry%|*}" "${entry#*|}" "$lane_dir/log-$index"
    done
    exit "$failed"
}

# start_screen <lane folder>: starts an X server for the lane and prints its display number.
# The servers run in the test's own network namespace, where a server finds the numbers
# that others took (in a lane's namespace it would not, and would take over their socket
# files); a lane's programs reach it through its socket file.
start_screen() {
    local lane_dir=$1 display began=$SECONDS
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$lane_dir/display" \
        >"$lane_dir/xvfb.log" 2>&1 &
    echo $! >"$lane_dir/xvfb.pid"
    until read -r display 2>/dev/null <"$lane_dir/display"; do
        if ! kill -0 "$(cat "$lane_dir/xvfb.pid")" 2>/dev/null || ((SECONDS - began >= 120)); then
            cat "$lane_dir/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "$display"
}

case $mode in
commands)
    run_commands "$@"
    ;;
main) ;;
*)
    echo "unknown mode --$mode" >&2
    exit 2
    ;;
esac

source scripts/private-net.sh
scratch=$(mktemp -d)
# Stopping the test stops every lane's commands, each of which then stops its own.
stop_lanes() {
    local pid_file
    for pid_file in "$scratch"/lane-*/commands.pid; do
        [[ -f $pid_file ]] && kill -TERM "$(cat "$pid_file")" 2>/dev/null
    done
    wait "${lanes[@]}" 2>/dev/null
    for pid_file in "$scratch"/lane-*/xvfb.pid; do
        [[ -f $pid_file ]] && kill "$(cat "$pid_file")" 2>/dev/null
    done
    wait
    rm -rf "$scratch"
}
lanes=()
trap stop_lanes EXIT
trap 'exit 1' TERM INT
failed=0
check_readme >"$scratch/readme-check"

# A lane per command, but one for the two that stage the launcher: a staging copies the
# launcher over the one the other command runs.
launcher_entries=()
lane_entries=()
for index in "${!commands[@]}"; do
    if [[ ${commands[$index]#*|} == launcher ]]; then
        launcher_entries+=("$index")
    else
        lane_entries+=("$index")
    fi
done
lane_entries+=("${launcher_entries[*]}")

began=$SECONDS
for lane in "${!lane_entries[@]}"; do
    lane_dir=$scratch/lane-$lane
    mkdir "$lane_dir"
    if ! display=$(start_screen "$lane_dir"); then
        echo "FAIL: lane $lane: its X server did not start" >"$lane_dir/report"
        failed=1
        continue
    fi
    # shellcheck disable=SC2086 # a lane's entries, one word each
    DISPLAY=:$display "${in_private_net[@]}" "$source_dir/tests/support/with-window-manager.sh" \
        bash "$self" --commands "$source_dir" "$lane_dir" ${lane_entries[$lane]} \
        >"$lane_dir/report" 2>&1 &
    lanes+=($!)
done
for pid in "${lanes[@]}"; do
    wait "$pid" || failed=1
done
reports=("$scratch/readme-check")
for lane in "${!lane_entries[@]}"; do
    reports+=("$scratch/lane-$lane/report")
done
cat "${reports[@]}"
echo "every command tried within $((SECONDS - began)) s"

if ((failed)); then
    echo "README commands that failed:"
    grep -h '^FAIL: ' "${reports[@]}" | sed 's/^FAIL: /  /'
    exit 1
fi
echo "every README start command showed its program's window"
