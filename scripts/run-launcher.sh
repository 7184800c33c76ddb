#!/usr/bin/env bash
# Installs what is missing, builds, lays out the launcher's folder (stage-launcher target)
# and starts the launcher from it. The programs it opens find their files in that folder.
# The editors it starts look for scanners by broadcast; SUITE_PRIVATE_NET=1 keeps the
# launcher and everything it starts in a private network namespace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target stage-launcher
cd build/launcher-stage
if [[ "${SUITE_PRIVATE_NET:-0}" == 1 ]]; then
    exec unshare -n bash -c 'ip link set lo up && exec ./launcher'
fi
exec ./launcher
