# shellcheck shell=bash
# Sourced with `build` set to the build folder. The build tool's pass over a built tree takes
# seconds (it checks the source globs and every target's generated files), ten times what a
# program takes to show its window. So a start skips it when its last build succeeded, the
# configuration is the one that build saw and no file of the source tree (every top-level
# entry but hidden ones and build folders) changed since that build began. A stamp per start
# holds the configuration the build saw and, as its time, when the build began: a file saved
# during a build is newer, and a failed build leaves the stamp of the last good one. The test
# command's build of the whole folder, whose default target holds every program, emulator and
# the staged launcher folder a start builds, leaves the stamp `all`, which serves every start.

whole_build_stamp=$build/.start-stamps/all

# stamp_holds <stamp>: the stamp is there, for this configuration, and no source is newer.
stamp_holds() {
    local stamp=$1 entry sources=()
    [[ -f $stamp ]] && cmp -s "$build/CMakeCache.txt" "$stamp" || return 1
    for entry in *; do
        [[ -f $entry/CMakeCache.txt ]] || sources+=("$entry")
    done
    [[ -z $(find "${sources[@]}" -newer "$stamp" -print -quit) ]]
}

# stamp_current <stamp> <file the start needs>...: the start's own stamp or the whole build's
# holds, and every file the start needs is there.
stamp_current() {
    local stamp=$1 file
    shift
    for file in "$@"; do
        [[ -e $file ]] || return 1
    done
    stamp_holds "$stamp" || stamp_holds "$whole_build_stamp"
}

# stamped_build <stamp> <build command>...: runs the build and, when it succeeds, leaves the
# stamp with the time the build began.
stamped_build() {
    local stamp=$1
    shift
    mkdir -p "${stamp%/*}"
    touch "$stamp.began"
    "$@" || return 1
    cp "$build/CMakeCache.txt" "$stamp.new"
    touch -r "$stamp.began" "$stamp.new"
    mv "$stamp.new" "$stamp"
    rm "$stamp.began"
}
