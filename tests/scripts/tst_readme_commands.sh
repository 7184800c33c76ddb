#!/usr/bin/env bash
# Runs the start commands README.md gives, as a newcomer types them from the source folder,
# on an X server under a window manager inside a private network namespace. Each must bring
# up its program's window, which must still be up, with the command still running, a few
# seconds later; then the command and everything it started (its process group) is stopped.
#   tst_readme_commands.sh <source folder>
# SUITE_BUILD_DIR points the scripts at a built tree (ctest gives them its own), so they
# build only what is missing there.
set -uo pipefail
source_dir=$(realpath "$1")
cd "$source_dir" || exit 1

# The scripts run here as in a user's session: the editors' discovery broadcasts stay on
# this namespace's loopback, and every window goes to this test's own X server.
if [[ -z ${README_COMMANDS_ON_SCREEN:-} ]]; then
    export README_COMMANDS_ON_SCREEN=1
    exec unshare -n bash -c 'ip link set lo up && ip route add 224.0.0.0/4 dev lo &&
        ip route add 255.255.255.255 dev lo src 127.0.0.1 &&
        exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" bash "$1" "$2"' \
        "$source_dir/tests/support/with-window-manager.sh" "$(realpath "$0")" "$source_dir"
fi

# Each README command and the program whose window it must bring up.
commands=(
    "bash scripts/run-editor.sh|area-editor"
    "bash scripts/run-editor.sh area-editor-nav|area-editor-nav"
    "bash scripts/run-editor.sh area-editor-yf|area-editor-yf"
    "bash scripts/run-launcher.sh|launcher"
    "SUITE_PRIVATE_NET=1 bash scripts/run-editor.sh|area-editor"
    "bash scripts/try-without-device.sh editor|area-editor"
    "bash scripts/try-without-device.sh editor-nav|area-editor-nav"
    "bash scripts/try-without-device.sh editor-yf|area-editor-yf"
    "bash scripts/try-without-device.sh gyro|param-tool-gyro"
    "bash scripts/try-without-device.sh encoder|param-tool-encoder"
    "bash scripts/try-without-device.sh launcher|launcher"
)
window_limit=${README_WINDOW_LIMIT:-150} # s from the command to its window (a build pass)
stay=4                                   # s the program must keep running with its window up
budget=780                               # s for all commands, under the test's timeout

scratch=$(mktemp -d)
export XDG_CONFIG_HOME=$scratch/config # the programs' settings stay out of the user's
unset QT_QPA_PLATFORM
failures=()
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
trap 'stop_group; rm -rf "$scratch"' EXIT
trap 'exit 1' TERM INT

fail() {
    echo "FAIL: $*"
    failures+=("$1")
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

# try_command <command> <program>
try_command() {
    local command=$1 program=$2 log=$scratch/log window status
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
    # The next command must not find this one's window.
    for _ in {1..25}; do
        program_window "$program" >/dev/null || break
        sleep 0.2
    done
}

check_readme
for entry in "${commands[@]}"; do
    if ((SECONDS >= budget)); then
        fail "${entry%|*}" "not tried: the test ran out of its $budget s"
        continue
    fi
    try_command "${entry%|*}" "${entry#*|}"
done

if ((${#failures[@]})); then
    echo "README commands that failed:"
    printf '  %s\n' "${failures[@]}"
    exit 1
fi
echo "every README start command showed its program's window"
