#!/usr/bin/env bash
# Installs what is missing, builds one program with the emulators of its devices and starts
# them together in a private network namespace, so the editor's discovery broadcast stays on
# loopback and reaches the emulator's 127.0.0.1 listeners:
#   editor     the area editor and the scanner emulator (serial pty, TCP and UDP on 8080)
#   editor-nav the navigation scanner's editor and the emulator's navigation scanner
#   editor-yf  the YF scanner line's editor and the emulator's YF scanner
#   gyro       the gyroscope tool and the gyroscope emulator on a pty pair
#   encoder    the encoder tool and the Modbus slave (address 1) on a pty pair
#   launcher   the launcher from its staged folder, with all three emulators
# DISCOVERY=udp makes the scanner emulator announce UDP instead of TCP. TRY_SECONDS=N closes
# the program after N seconds and prints "<program> ran for N s" if it was still running
# then: a check that the program and its emulators start (under xvfb-run on a machine
# without a display). Closing stops everything the script started, its callers' process
# group included, so read that line rather than the exit status.
# SUITE_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-}
case "$what" in
editor | editor-nav | editor-yf | gyro | encoder | launcher) ;;
*)
    echo "usage: $0 editor|editor-nav|editor-yf|gyro|encoder|launcher" >&2
    exit 2
    ;;
esac
source scripts/prepare-build.sh
emulators=(tests/emulators/scanner/scanner-emulator tests/emulators/gyro/gyro-emulator
           tests/emulators/modbus_slave/modbus-slave)
case "$what" in
editor) target=area-editor ;;
editor-nav) target=area-editor-nav ;;
editor-yf) target=area-editor-yf ;;
gyro) target=param-tool-gyro ;;
encoder) target=param-tool-encoder ;;
launcher) target=stage-launcher ;;
esac
program=$program_dir/$target
[[ $what != launcher ]] || program=$stage_dir/launcher
build_targets "$program" "${emulators[@]/#/$build/}" -- "${emulators[@]##*/}" "$target"

SUITE_BUILD=$(realpath "$build")
export SUITE_BUILD SUITE_PROGRAM=$program SUITE_WHAT=$what SUITE_DISCOVERY=${DISCOVERY:-tcp}
export SUITE_TRY_SECONDS=${TRY_SECONDS:-}
source scripts/private-net.sh
# shellcheck disable=SC2016 # the inner shell expands them
exec "${in_private_net[@]}" bash -c '
set -euo pipefail
build=$SUITE_BUILD
ttys=$(mktemp -d /tmp/suite-ttys.XXXXXX)
trap "kill 0" EXIT

start_scanner() {
    "$build/tests/emulators/scanner/scanner-emulator" --profile "$1" --tcp 8080 --udp 8080 \
        --pty --discovery "$SUITE_DISCOVERY" | sed -u "s/^/scanner-emulator: /" &
}
gyro_device() {
    socat pty,raw,echo=0,link="$ttys/gyro" pty,raw,echo=0,link="$ttys/gyro-device" &
    while [[ ! -e $ttys/gyro-device ]]; do sleep 0.1; done
    "$build/tests/emulators/gyro/gyro-emulator" "$ttys/gyro-device" --angle-step 150 &
    echo "gyroscope: choose $ttys/gyro in the serial settings"
}
encoder_device() {
    socat pty,raw,echo=0,link="$ttys/encoder" pty,raw,echo=0,link="$ttys/encoder-device" &
    while [[ ! -e $ttys/encoder-device ]]; do sleep 0.1; done
    "$build/tests/emulators/modbus_slave/modbus-slave" "$ttys/encoder-device" --address 1 \
        --test 0,9000,0,0,0,0,0 >/dev/null &
    echo "encoder: choose $ttys/encoder in the serial settings"
}
run_program() {
    if [[ -z $SUITE_TRY_SECONDS ]]; then
        "$@"
        return
    fi
    local status=0
    timeout "$SUITE_TRY_SECONDS" "$@" || status=$?
    if [[ $status != 124 ]]; then
        echo "${1##*/} ended early (status $status)" >&2
        return 1
    fi
    echo "${1##*/} ran for $SUITE_TRY_SECONDS s"
}

case $SUITE_WHAT in
editor) start_scanner base && sleep 1 ;;
editor-nav) start_scanner nav && sleep 1 ;;
editor-yf) start_scanner yf && sleep 1 ;;
gyro) gyro_device ;;
encoder) encoder_device ;;
launcher)
    start_scanner base
    gyro_device
    encoder_device
    # The launcher finds its pictures, texts and programs in its working folder.
    cd "${SUITE_PROGRAM%/*}"
    ;;
esac
run_program "$SUITE_PROGRAM"
'
