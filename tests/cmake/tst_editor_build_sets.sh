#!/usr/bin/env bash
# Configures a made-up editor once per case and checks that the configure succeeds and
# prints the manifest, or stops with the message the case expects.
# Usage: tst_editor_build_sets.sh <source tree> <work folder>
set -uo pipefail
suite=$1
work=$2

# The made-up editor: one shared folder (a.cpp, a.h, l.cpp, u.cpp), two builds (one, two) sharing the
# part one_two (b.cpp). $1 is the folder, $2 the lines declaring the part and the builds.
write_editor() {
    local dir=$1 lines=$2
    rm -rf "$dir"
    mkdir -p "$dir/shared" "$dir/builds/one" "$dir/builds/two" "$dir/builds/one_two"
    printf '#include "a.h"\nint A() { return 1; }\n' >"$dir/shared/a.cpp"
    printf 'int A();\n' >"$dir/shared/a.h"
    printf 'int L() { return 1; }\n' >"$dir/shared/l.cpp"
    printf 'int U() { return 1; }\n' >"$dir/shared/u.cpp"
    printf 'editor_sources(CORE a.cpp a.h)\neditor_sources(LINK l.cpp)\neditor_sources(UI u.cpp)\n' \
        >"$dir/shared/CMakeLists.txt"
    printf 'constexpr int Build = 1;\n' >"$dir/builds/one/editor_build.h"
    printf 'constexpr int Build = 2;\n' >"$dir/builds/two/editor_build.h"
    printf 'int B() { return 2; }\n' >"$dir/builds/one_two/b.cpp"
    printf 'editor_builds_folder(${CMAKE_CURRENT_SOURCE_DIR})\n%s\n' "$lines" \
        >"$dir/builds/CMakeLists.txt"
    cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(EditorBuildSets LANGUAGES CXX)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network SerialPort OpenGL)
include($suite/cmake/SuiteTargets.cmake)
add_library(common_core INTERFACE)
add_library(common_ui INTERFACE)
add_library(suite_editor_resources INTERFACE)
add_subdirectory(shared)
add_subdirectory(builds)
CMAKE
}

part='editor_part(one_two CORE b.cpp)'
one='add_editor_build(one DIR ${CMAKE_CURRENT_SOURCE_DIR}/one PARTS one_two CORE editor_build.h)'
two='add_editor_build(two DIR ${CMAKE_CURRENT_SOURCE_DIR}/two PARTS one_two CORE editor_build.h'

failures=0
# check <name> <added file> <its contents> <build lines> <expected message, or "" to succeed>
check() {
    local name=$1 file=$2 contents=$3 lines=$4 expected=$5
    local dir="$work/$(echo "$name" | tr -c 'a-z0-9\n' '_')"
    write_editor "$dir/src" "$lines"
    if [ -n "$file" ]; then
        mkdir -p "$(dirname "$dir/src/$file")"
        printf '%s\n' "$contents" >"$dir/src/$file"
    fi
    local said status
    said=$(cmake -S "$dir/src" -B "$dir/build" 2>&1)
    status=$?
    said=$(printf '%s' "$said" | tr -s ' \n' '  ')
    if [ -z "$expected" ]; then
        if [ $status -ne 0 ] || [[ "$said" != *"Editor build two (no program):"* ]]; then
            echo "FAIL: $name: the configure should succeed and print the manifest: $said"
            failures=$((failures + 1))
            return
        fi
    elif [ $status -eq 0 ] || [[ "$said" != *"$expected"* ]]; then
        echo "FAIL: $name: the configure should stop with \"$expected\": $said"
        failures=$((failures + 1))
        return
    fi
    echo "PASS: $name"
}

check "sound builds" builds/two/c.cpp 'int C() { return 3; }' \
    "$part
$one
$two c.cpp)" ""
check "a build's file of a shared file's name" builds/two/a.cpp 'int A() { return 2; }' \
    "$part
$one
$two a.cpp)" "Editor build two has two files named a.cpp"
check "a build's file of a part's file's name" builds/two/b.cpp 'int B() { return 3; }' \
    "$part
$one
$two b.cpp)" "Editor build two has two files named b.cpp"
check "a file in a build's folder that no list names" builds/two/c.cpp 'int C() { return 3; }' \
    "$part
$one
$two)" "Editor build two: builds/two/c.cpp is in none of its lists"
check "a build's header left in a shared folder" shared/editor_build.h 'constexpr int Build = 0;' \
    "$part
$one
$two)" "Editor build one: two folders of its include path hold editor_build.h"
check "a whole form in a build's forms folder" builds/two/forms/mainwindow.ui '<ui version="4.0"/>' \
    "$part
$one
$two)" "Editor build two: builds/two/forms/mainwindow.ui would replace a shared form"
check "a part nobody declares" "" "" \
    "$part
$one
add_editor_build(two DIR \${CMAKE_CURRENT_SOURCE_DIR}/two PARTS one_three CORE editor_build.h)" \
    "Editor build two: no editor_part(one_three)"

[ $failures -eq 0 ]
