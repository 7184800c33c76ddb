# shellcheck shell=bash
# Sourced by the start scripts from the repository's top folder. Readies the build folder
# `build` without repeating work a current build does not need: the package list is checked
# only on the first run and after install-deps.sh changed, the folder is configured only
# while it holds no generated build (the build tool configures again by itself when a
# CMakeLists.txt changed), and the build tool's own up-to-date check decides what to build.
# Also gives Qt the private runtime folder it warns about when XDG_RUNTIME_DIR is unset.
packages_checked=build/.packages-checked
if [[ ! $packages_checked -nt scripts/install-deps.sh ]]; then
    bash scripts/install-deps.sh
    mkdir -p build
    touch "$packages_checked"
fi
[[ -f build/cmake_install.cmake ]] ||
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
    export XDG_RUNTIME_DIR
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
