#!/usr/bin/env bash
# The YF editor's CPU share while it streams from the emulator, with its data table in view
# and with the table's dock closed, in one run (yf-table-load):
#   tests/editor/builds/yf/measure_yf_table_cpu.sh BUILD_FOLDER [SECONDS_PER_PHASE]
# BUILD_FOLDER holds yf-table-load and scanner-emulator (a Release build for figures worth
# quoting). Everything runs in a private network namespace on an Xvfb screen of 1920x1080
# under openbox, once with the view on OpenGL (Mesa's software renderer here) and once on the
# raster engine, as where no OpenGL context can be made.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_FOLDER [SECONDS_PER_PHASE]}")
export MEASURE_BUILD=$build MEASURE_SECONDS=${2:-20}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
[[ -d $XDG_RUNTIME_DIR ]] || mkdir -m 700 "$XDG_RUNTIME_DIR"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config  # a first run's layout, and the user's settings stay untouched
# shellcheck source=../../../../scripts/private-net.sh
source "$(dirname "$0")/../../../../scripts/private-net.sh"
# shellcheck disable=SC2016  # the inner shell expands them
exec "${in_private_net[@]}" bash -c '
set -euo pipefail
"$MEASURE_BUILD/tests/emulators/scanner/scanner-emulator" --profile yf --tcp 8080 \
    --discovery tcp >/dev/null &
emulator=$!
trap "kill $emulator" EXIT
for view in opengl raster; do
    echo "== view on $view"
    integration=$([[ $view == raster ]] && echo none || echo xcb_glx)
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "
        openbox >/dev/null 2>&1 &
        sleep 1
        QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=$integration \
            \"$MEASURE_BUILD/tests/editor/builds/yf/yf-table-load\" $MEASURE_SECONDS"
done
'
