#!/usr/bin/env bash
# Runs a test in a network namespace of its own, readied as the test command's (loopback up,
# the limited broadcast routed to it; scripts/private-net.sh). Tests that listen on the
# scanner's fixed ports or answer its discovery search then run side by side without meeting.
# Like the test command, it needs root.
set -euo pipefail
source "$(dirname "$0")/../../scripts/private-net.sh"
exec "${in_private_net[@]}" "$@"
