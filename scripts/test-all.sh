#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test inside a
# private network namespace, so no datagram of the tests leaves this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# -O1 with line tables: sanitizer reports keep their lines and the build stays short.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DSUITE_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
CTEST=(ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 300 "$@")
# Loopback carries the multicast group and the limited broadcast, which the single-socket
# discovery sends to from an unbound socket and which a bare namespace does not route.
unshare -n bash -c 'ip link set lo up && ip route add 224.0.0.0/4 dev lo &&
    ip route add 255.255.255.255 dev lo src 127.0.0.1 && exec "$@"' _ "${CTEST[@]}"

# The fuzz targets, built apart with Clang and libFuzzer under the sanitizers, each run for
# a bounded number of inputs from a fixed seed.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSUITE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target suite_fuzzers
ctest --test-dir build-fuzz --output-on-failure -L fuzz
