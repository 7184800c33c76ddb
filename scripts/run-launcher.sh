#!/usr/bin/env bash
# Installs what is missing, builds, lays out the launcher's folder (stage-launcher target)
# and starts the launcher from it. The programs it opens find their files in that folder.
# The editors it starts look for scanners by broadcast; SUITE_PRIVATE_NET=1 keeps the
# launcher and everything it starts in a private network namespace.
# SUITE_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare-build.sh
build_targets "$stage_dir/launcher" -- stage-launcher
cd "$stage_dir"
if [[ "${SUITE_PRIVATE_NET:-0}" == 1 ]]; then
    # The navigation and YF editors it opens search by limited broadcast.
    exec unshare -n bash -c 'ip link set lo up &&
        ip route add 255.255.255.255 dev lo src 127.0.0.1 && exec ./launcher'
fi
exec ./launcher
