#!/usr/bin/env bash
# Installs what is missing, builds and starts the area editor: `run-editor.sh` the base
# build, `run-editor.sh area-editor-nav` the navigation scanner's, `run-editor.sh
# area-editor-yf` the YF scanner line's. The first run installs and builds for several
# minutes; later runs start the program at once, and run the build tool first only when a
# file of the source tree or the build's configuration changed. The editor looks for
# scanners by broadcast as soon as its window is up, so on a machine that must not send
# to the network it runs in a private network namespace (SUITE_PRIVATE_NET=1).
# SUITE_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-area-editor}"
case "$program" in
area-editor | area-editor-nav | area-editor-yf) ;;
*)
    echo "usage: $0 [area-editor|area-editor-nav|area-editor-yf]" >&2
    exit 2
    ;;
esac
source scripts/prepare-build.sh
build_targets "$program_dir/$program" -- "$program"
if [[ "${SUITE_PRIVATE_NET:-0}" == 1 ]]; then
    source scripts/private-net.sh
    exec "${in_private_net[@]}" "$program_dir/$program"
fi
exec "$program_dir/$program"
