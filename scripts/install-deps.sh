#!/usr/bin/env bash
# Installs whatever the suite needs that this Debian 12 machine does not have yet.
set -euo pipefail
PKGS=(cmake g++ make ninja-build pkg-config iproute2 util-linux qtbase5-dev qtbase5-dev-tools
      libqt5serialport5-dev libqt5opengl5-dev libgl1-mesa-dri fonts-dejavu-core
      fonts-wqy-microhei qttranslations5-l10n xvfb xauth x11-utils openbox socat libmodbus-dev
      libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev lld ccache)
missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
