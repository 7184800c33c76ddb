#!/usr/bin/env bash
# Installs what is missing, builds, lays out the launcher's folder (stage-launcher target)
# and starts the launcher from it. The programs it opens find their files in that folder.
# The editors it starts look for scanners by broadcast; SUITE_PRIVATE_NET=1 keeps the
# launcher and everything it starts in a private network namespace.
# SUITE_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare-build.sh
source scripts/private-net.sh
build_targets "$stage_dir/launcher" -- stage-launcher
cd "$stage_dir"
if [[ "${SUITE_PRIVATE_NET:-0}" == 1 ]]; then
    exec "${in_private_net[@]}" ./launcher
fi
exec ./launcher
