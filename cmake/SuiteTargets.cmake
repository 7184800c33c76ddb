# Helpers that assemble the suite's targets.
#
# The area editor is built three times: base, nav and yf. A build compiles exactly
#   - the shared files, which editor_sources() registers in editor/link, editor/area and
#     editor/shell: every build compiles every one of them;
#   - the parts it names: folders under editor/builds/ holding what two builds share and the
#     third does not (base_nav, nav_yf), each declared once with editor_part();
#   - the files of its own folder, listed in its add_editor_build().
# Nothing shadows anything: a file name that occurs twice in one build's set, or a header name
# found in two folders of its include path, stops the configure. So an include, quoted or
# not, finds the same header from every file of a build.
#
# Each build makes three static libraries:
#   editor_core_<build>  widget-free code (records, codecs, conversions, file formats)
#   editor_link_<build>  the scanner link, whose boxes and progress dialog need widgets
#   editor_ui_<build>    widgets, dialogs, docks, the view and the main window
# A build's form is the shared form with the changes its forms/<form>.changes.xml names,
# composed in the build tree (EditorForms.cmake). Forms are looked up there first, then in the
# shared forms folders, never beside the shared .cpp files (AUTOUIC would otherwise always
# take the shared form). A whole form in a build's forms/ stops the configure.
# A shared file that includes, directly or through the editor's own headers, no header and
# no form of a name some build folder holds is the same in every build: it is compiled once,
# into editor_shared_core, editor_shared_link or editor_shared_ui, whose objects every
# build's library then holds (see editor_builds_folder()).
#
# Configuring prints each build's manifest: its own files, its parts, its forms and how many
# shared files it takes; editor-<build>-files.txt in the build tree lists every file. The
# list is also the EDITOR_BUILD_FILES property of editor_core_<build>, which
# editor_build_files() reads for the tests that compile a few of a build's files themselves.

include(${CMAKE_CURRENT_LIST_DIR}/EditorForms.cmake)

# The one folder every program of the suite is built in; the start scripts read it from the
# build folder's cache.
set(SUITE_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin CACHE PATH "Folder the suite's programs are built in")

# suite_program(<target>): <target> is one of the suite's programs, built in SUITE_PROGRAM_DIR.
function(suite_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_PROGRAM_DIR})
endfunction()

define_property(GLOBAL PROPERTY EDITOR_CORE_SOURCES
    BRIEF_DOCS "Shared widget-free sources of the area editor"
    FULL_DOCS "Absolute paths that editor_sources(CORE ...) collected from the editor's shared
folders; every build compiles them into editor_core_<build>.")
define_property(GLOBAL PROPERTY EDITOR_LINK_SOURCES
    BRIEF_DOCS "Shared sources of the area editor's scanner link"
    FULL_DOCS "Absolute paths that editor_sources(LINK ...) collected from the editor's shared
folders; every build compiles them into editor_link_<build>.")
define_property(GLOBAL PROPERTY EDITOR_UI_SOURCES
    BRIEF_DOCS "Shared widget sources of the area editor"
    FULL_DOCS "Absolute paths that editor_sources(UI ...) collected from the editor's shared
folders; every build with widgets compiles them into editor_ui_<build>.")
define_property(GLOBAL PROPERTY EDITOR_INCLUDE_DIRS
    BRIEF_DOCS "Shared folders on every editor build's include path"
    FULL_DOCS "The folders that called editor_sources(); every build searches them after its
own folder and its parts' folders.")
define_property(GLOBAL PROPERTY EDITOR_FORM_DIRS
    BRIEF_DOCS "Shared forms folders of the area editor"
    FULL_DOCS "The forms/ folders beside the shared sources; AUTOUIC searches them after the
build's own forms/ folder.")
define_property(TARGET PROPERTY EDITOR_BUILD_FILES
    BRIEF_DOCS "Every file an editor build compiles"
    FULL_DOCS "Set on editor_core_<build>: absolute paths of the shared files, the parts' files
and the build's own files, each name once.")

# editor_sources(CORE a.cpp b.h ...), editor_sources(LINK ...) or editor_sources(UI ...),
# relative to the caller: files every build compiles.
function(editor_sources kind)
    set(files)
    foreach(f ${ARGN})
        get_filename_component(abs ${f} ABSOLUTE)
        list(APPEND files ${abs})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY EDITOR_${kind}_SOURCES ${files})
    set_property(GLOBAL APPEND PROPERTY EDITOR_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
    # A folder whose widgets are all built in code has no forms.
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/forms)
        set_property(GLOBAL APPEND PROPERTY EDITOR_FORM_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/forms)
    endif()
endfunction()

# Absolute paths of `files`, relative to `dir`.
function(_editor_paths out dir)
    set(paths)
    foreach(f ${ARGN})
        list(APPEND paths ${dir}/${f})
    endforeach()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

# editor_part(<name> [CORE files...] [LINK files...] [UI files...]): the files of the folder
# <name> beside the builds' own folders, for the builds whose add_editor_build() names it
# among its PARTS.
function(editor_part name)
    cmake_parse_arguments(ARG "" "" "CORE;LINK;UI" ${ARGN})
    get_property(builds_folder GLOBAL PROPERTY EDITOR_BUILDS_FOLDER)
    if(NOT builds_folder)
        message(FATAL_ERROR "Editor part ${name}: call editor_builds_folder() first")
    endif()
    set(dir ${builds_folder}/${name})
    foreach(kind CORE LINK UI)
        _editor_paths(files ${dir} ${ARG_${kind}})
        set_property(GLOBAL PROPERTY EDITOR_PART_${name}_${kind} ${files})
    endforeach()
    set_property(GLOBAL PROPERTY EDITOR_PART_${name}_DIR ${dir})
endfunction()

# The includes of <file>, each as its opening quote or bracket and its name; cached per file.
function(_editor_includes out file)
    get_property(known GLOBAL PROPERTY _EDITOR_INCLUDES_${file} SET)
    if(NOT known)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        set(names)
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]+)[>\"].*" "\\1"
                   name "${line}")
            list(APPEND names ${name})
        endforeach()
        set_property(GLOBAL PROPERTY _EDITOR_INCLUDES_${file} "${names}")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endif()
    get_property(names GLOBAL PROPERTY _EDITOR_INCLUDES_${file})
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Sets <out> to TRUE if <file> and every editor header it includes, followed through the
# shared folders <incs>, include nothing of a name in <build_names> and no form: what no
# build can change. Headers found in none of <incs> are Qt's, the system's or common/'s.
function(_editor_build_free out file build_names incs)
    set(todo ${file})
    set(seen ${file})
    while(todo)
        list(POP_FRONT todo current)
        _editor_includes(names ${current})
        get_filename_component(current_dir ${current} DIRECTORY)
        foreach(include ${names})
            string(SUBSTRING ${include} 1 -1 name)
            get_filename_component(base ${name} NAME)
            if(base IN_LIST build_names OR base MATCHES "^ui_")
                set(${out} FALSE PARENT_SCOPE)
                return()
            endif()
            set(dirs ${incs})
            if(include MATCHES "^\"")
                list(PREPEND dirs ${current_dir})
            endif()
            foreach(dir ${dirs})
                if(EXISTS ${dir}/${name})
                    get_filename_component(found ${dir}/${name} ABSOLUTE)
                    if(NOT found IN_LIST seen)
                        list(APPEND seen ${found})
                        list(APPEND todo ${found})
                    endif()
                    break()
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# editor_builds_folder(<folder>): the folder that holds every build's folder. Call it once
# after the shared folders registered their sources and before the first add_editor_build():
# it compiles once what no file in <folder> can change.
function(editor_builds_folder folder)
    file(GLOB_RECURSE build_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${folder}/*)
    set(build_names)
    foreach(f ${build_files})
        get_filename_component(n ${f} NAME)
        list(APPEND build_names ${n})
    endforeach()
    get_property(incs GLOBAL PROPERTY EDITOR_INCLUDE_DIRS)
    list(REMOVE_DUPLICATES incs)
    set_property(GLOBAL PROPERTY EDITOR_BUILDS_FOLDER ${folder})
    foreach(kind CORE LINK UI)
        get_property(shared GLOBAL PROPERTY EDITOR_${kind}_SOURCES)
        set(once)
        foreach(f ${shared})
            if(NOT f MATCHES "\\.cpp$")
                continue()
            endif()
            get_filename_component(n ${f} NAME)
            string(REGEX REPLACE "\\.cpp$" ".h" header ${f})
            set(header_free TRUE)
            if(header IN_LIST shared)
                _editor_build_free(header_free ${header} "${build_names}" "${incs}")
            else()
                set(header)
            endif()
            _editor_build_free(free ${f} "${build_names}" "${incs}")
            if(free AND header_free AND NOT n IN_LIST build_names)
                list(APPEND once ${f} ${header})
            endif()
        endforeach()
        set_property(GLOBAL PROPERTY EDITOR_${kind}_ONCE ${once})
    endforeach()

    get_property(core GLOBAL PROPERTY EDITOR_CORE_ONCE)
    get_property(link GLOBAL PROPERTY EDITOR_LINK_ONCE)
    get_property(ui GLOBAL PROPERTY EDITOR_UI_ONCE)
    # Compiled with each build library's flags, but without any build's folder on the path:
    # a file that wrongly counts as the same in every build fails to find editor_build.h.
    add_library(editor_shared_core OBJECT ${core})
    target_link_libraries(editor_shared_core PUBLIC common_core Qt5::Core Qt5::Gui)

    add_library(editor_shared_link OBJECT ${link})
    target_link_libraries(editor_shared_link PUBLIC common_core common_ui suite_editor_resources
        Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::SerialPort)

    add_library(editor_shared_ui OBJECT ${ui})
    target_compile_definitions(editor_shared_ui PRIVATE SUITE_SEARCH_DOMAIN="${SUITE_SEARCH_DOMAIN}")
    target_link_libraries(editor_shared_ui PUBLIC common_core common_ui suite_editor_resources
        Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::SerialPort Qt5::OpenGL)
    foreach(lib editor_shared_core editor_shared_link editor_shared_ui)
        target_include_directories(${lib} PUBLIC ${incs})
    endforeach()
    list(LENGTH core n_core)
    list(LENGTH link n_link)
    list(LENGTH ui n_ui)
    message(STATUS "Editor files compiled once for every build: "
                   "${n_core} core, ${n_link} link, ${n_ui} window files and headers")
endfunction()
# Stops the configure when a file name occurs twice in `files`, or a header name in two of
# the folders `dirs`: within one build every name must mean one file.
function(_editor_check_unique build files dirs)
    set(names)
    foreach(f ${files})
        get_filename_component(n ${f} NAME)
        if(n IN_LIST names)
            string(REPLACE "." "\\." pattern ${n})
            list(FILTER files INCLUDE REGEX "/${pattern}$")
            list(JOIN files ", " both)
            message(FATAL_ERROR "Editor build ${build} has two files named ${n}: ${both}. "
                                "Give one of them another name or leave it out of this build.")
        endif()
        list(APPEND names ${n})
    endforeach()
    set(headers)
    foreach(dir ${dirs})
        file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dir}/*.h)
        foreach(h ${found})
            get_filename_component(n ${h} NAME)
            if(n IN_LIST headers)
                message(FATAL_ERROR "Editor build ${build}: two folders of its include path "
                                    "hold ${n}, one of them ${dir}")
            endif()
            list(APPEND headers ${n})
        endforeach()
    endforeach()
endfunction()

# Stops the configure when a source or header in one of `dirs` is in no list of the build, so
# that no file sits in a build's folder unbuilt.
function(_editor_check_listed build files dirs)
    foreach(dir ${dirs})
        file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        foreach(f ${found})
            if(NOT f IN_LIST files)
                file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
                message(FATAL_ERROR "Editor build ${build}: ${rel} is in none of its lists")
            endif()
        endforeach()
    endforeach()
endfunction()

# The forms a build's AUTOUIC finds along `form_path`: the first of each name.
function(_editor_forms out form_path)
    set(forms)
    set(names)
    foreach(dir ${form_path})
        file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dir}/*.ui)
        foreach(f ${found})
            get_filename_component(n ${f} NAME)
            if(NOT n IN_LIST names)
                list(APPEND names ${n})
                list(APPEND forms ${f})
            endif()
        endforeach()
    endforeach()
    set(${out} ${forms} PARENT_SCOPE)
endfunction()

# `files` relative to `dir`, joined by ", ".
function(_editor_relative out dir)
    set(names)
    foreach(f ${ARGN})
        file(RELATIVE_PATH rel ${dir} ${f})
        list(APPEND names ${rel})
    endforeach()
    list(JOIN names ", " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Prints what a build compiles beyond the shared files, and writes every file to
# editor-<build>-files.txt.
function(_editor_manifest build program dir own parts forms shared once all)
    if(NOT program)
        set(program "no program")
    endif()
    list(LENGTH shared n_shared)
    list(LENGTH once n_once)
    file(RELATIVE_PATH rel_dir ${CMAKE_SOURCE_DIR} ${dir})
    _editor_relative(own_text ${dir} ${own})
    _editor_relative(form_text ${CMAKE_SOURCE_DIR} ${forms})
    message(STATUS "Editor build ${build} (${program}):")
    message(STATUS "  own, in ${rel_dir}: ${own_text}")
    foreach(part ${parts})
        get_property(part_dir GLOBAL PROPERTY EDITOR_PART_${part}_DIR)
        set(part_files)
        foreach(kind CORE LINK UI)
            get_property(files GLOBAL PROPERTY EDITOR_PART_${part}_${kind})
            list(APPEND part_files ${files})
        endforeach()
        file(RELATIVE_PATH rel_dir ${CMAKE_SOURCE_DIR} ${part_dir})
        _editor_relative(part_text ${part_dir} ${part_files})
        message(STATUS "  part ${part}, in ${rel_dir}: ${part_text}")
    endforeach()
    message(STATUS "  forms: ${form_text}")
    set(list_file ${CMAKE_BINARY_DIR}/editor-${build}-files.txt)
    get_property(shared_dirs GLOBAL PROPERTY EDITOR_INCLUDE_DIRS)
    list(REMOVE_DUPLICATES shared_dirs)
    _editor_relative(shared_text ${CMAKE_SOURCE_DIR} ${shared_dirs})
    message(STATUS "  shared: ${n_shared} files of ${shared_text} "
                   "(${n_once} of them compiled once for every build)")
    message(STATUS "  every file: ${list_file}")
    set(lines)
    foreach(f ${all} ${forms})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
        list(APPEND lines ${rel})
    endforeach()
    list(SORT lines)
    list(JOIN lines "\n" text)
    file(WRITE ${list_file} "${text}\n")
endfunction()

# add_editor_build(<build> DIR <build folder> [PARTS parts...] [CORE_ONLY] [CORE files...]
#                  [LINK files...] [UI files...] [PROGRAM <exe>])
# CORE_ONLY makes only editor_core_<build> and editor_link_<build>: a build whose windows
# are not written yet.
function(add_editor_build build)
    cmake_parse_arguments(ARG "CORE_ONLY" "DIR;PROGRAM" "PARTS;CORE;LINK;UI" ${ARGN})
    if(ARG_CORE_ONLY AND (ARG_UI OR ARG_PROGRAM))
        message(FATAL_ERROR "Editor build ${build}: CORE_ONLY builds no widgets and no program; "
                            "drop CORE_ONLY or the UI files and PROGRAM")
    endif()
    get_property(incs GLOBAL PROPERTY EDITOR_INCLUDE_DIRS)
    get_property(forms GLOBAL PROPERTY EDITOR_FORM_DIRS)
    get_property(builds_folder GLOBAL PROPERTY EDITOR_BUILDS_FOLDER)
    list(REMOVE_DUPLICATES incs)
    if(builds_folder)
        file(RELATIVE_PATH below_builds ${builds_folder} ${ARG_DIR})
    endif()
    if(NOT builds_folder OR below_builds MATCHES "^\\.\\.")
        message(FATAL_ERROR "Editor build ${build}: its folder must lie in the folder given to "
                            "editor_builds_folder(), called before add_editor_build()")
    endif()

    # Per layer: what is compiled once for every build, the rest of the shared files, the
    # parts' files and the build's own.
    set(dirs ${ARG_DIR})
    set(all)
    set(own)
    set(shared)
    set(every_once)
    foreach(kind CORE LINK UI)
        string(TOLOWER ${kind} var)
        get_property(${var} GLOBAL PROPERTY EDITOR_${kind}_SOURCES)
        get_property(once GLOBAL PROPERTY EDITOR_${kind}_ONCE)
        list(APPEND shared ${${var}})
        list(APPEND every_once ${once})
        list(APPEND all ${${var}})
        if(once)
            list(REMOVE_ITEM ${var} ${once})
        endif()
        foreach(part ${ARG_PARTS})
            get_property(defined GLOBAL PROPERTY EDITOR_PART_${part}_DIR SET)
            if(NOT defined)
                message(FATAL_ERROR "Editor build ${build}: no editor_part(${part})")
            endif()
            get_property(files GLOBAL PROPERTY EDITOR_PART_${part}_${kind})
            list(APPEND ${var} ${files})
            list(APPEND all ${files})
        endforeach()
        _editor_paths(files ${ARG_DIR} ${ARG_${kind}})
        list(APPEND ${var} ${files})
        list(APPEND all ${files})
        list(APPEND own ${files})
    endforeach()
    foreach(part ${ARG_PARTS})
        get_property(dir GLOBAL PROPERTY EDITOR_PART_${part}_DIR)
        list(APPEND dirs ${dir})
    endforeach()
    _editor_check_unique(${build} "${all}" "${dirs};${incs}")
    _editor_check_listed(${build} "${all}" "${dirs}")

    # A build's forms are the shared ones with its changes (EditorForms.cmake); a whole form
    # in its folder would shadow the shared one and miss every change made there.
    file(GLOB whole_forms LIST_DIRECTORIES false CONFIGURE_DEPENDS ${ARG_DIR}/forms/*.ui)
    if(whole_forms)
        _editor_relative(whole_text ${CMAKE_SOURCE_DIR} ${whole_forms})
        message(FATAL_ERROR "Editor build ${build}: ${whole_text} would replace a shared form; "
                            "a build's forms/ holds only <form>.changes.xml")
    endif()
    set(form_path ${forms})
    _editor_forms(build_forms "${form_path}")
    editor_form_changes(form_changes ${ARG_DIR})
    _editor_manifest(${build} "${ARG_PROGRAM}" ${ARG_DIR} "${own}" "${ARG_PARTS}"
                     "${build_forms};${form_changes}" "${shared}" "${every_once}" "${all}")

    add_library(editor_core_${build} STATIC ${core} $<TARGET_OBJECTS:editor_shared_core>)
    target_include_directories(editor_core_${build} PUBLIC ${dirs} ${incs})
    target_link_libraries(editor_core_${build} PUBLIC common_core Qt5::Core Qt5::Gui)
    set_target_properties(editor_core_${build} PROPERTIES EDITOR_BUILD_FILES "${all}")

    add_library(editor_link_${build} STATIC ${link} $<TARGET_OBJECTS:editor_shared_link>)
    target_link_libraries(editor_link_${build} PUBLIC editor_core_${build} common_ui
        suite_editor_resources Qt5::Widgets Qt5::Network Qt5::SerialPort)

    if(ARG_CORE_ONLY)
        return()
    endif()

    add_library(editor_ui_${build} STATIC ${ui} $<TARGET_OBJECTS:editor_shared_ui>)
    editor_build_forms(editor_ui_${build} ${ARG_DIR} ${form_path})
    target_compile_definitions(editor_ui_${build} PRIVATE
        SUITE_SEARCH_DOMAIN="${SUITE_SEARCH_DOMAIN}")
    target_link_libraries(editor_ui_${build} PUBLIC editor_link_${build} common_ui
        suite_editor_resources Qt5::Widgets Qt5::Network Qt5::SerialPort Qt5::OpenGL)

    if(ARG_PROGRAM)
        add_executable(${ARG_PROGRAM} WIN32 ${CMAKE_SOURCE_DIR}/editor/shell/main.cpp)
        target_link_libraries(${ARG_PROGRAM} PRIVATE editor_ui_${build})
        suite_program(${ARG_PROGRAM})
    endif()
endfunction()

# editor_build_files(<out> <build> <name>...): the paths of the files of these names that
# editor build <build> compiles, for a test that compiles a few of them itself.
function(editor_build_files out build)
    get_target_property(files editor_core_${build} EDITOR_BUILD_FILES)
    set(paths)
    foreach(name ${ARGN})
        set(found ${files})
        string(REPLACE "." "\\." pattern ${name})
        list(FILTER found INCLUDE REGEX "/${pattern}$")
        if(NOT found)
            message(FATAL_ERROR "Editor build ${build} compiles no ${name}")
        endif()
        list(APPEND paths ${found})
    endforeach()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

# editor_build_include_dirs(<out> <build>): the include path of editor build <build>.
function(editor_build_include_dirs out build)
    get_target_property(dirs editor_core_${build} INCLUDE_DIRECTORIES)
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Most tests wait on the link's timers and sockets rather than on the CPU (a window against
# the emulated scanner keeps a core busy for a few per cent of its run): the test command
# runs this many of them to a core, and a test's PROCESSORS counts these slots.
set(SUITE_TEST_SLOTS_PER_CORE 4)

# add_suite_test(<name> SOURCES ... LIBS ... [X11 [SCREENS WxH ...]] [ENV k=v ...] [LOCKS r ...]
#                [TIMEOUT s] [FUNCTION_TIMEOUT s] [CORES n] [COST s] [LONG])
# QtTest ends a test function whose rows together run longer than FUNCTION_TIMEOUT (its own
# default is 300 s) with "Test function timed out", and runs no row after it: a test whose
# rows' bounded waits add up to more names the sum there, so that each failing row reports
# its own message. TIMEOUT, ctest's guard over the whole program, stays above it.
# Every test runs in a network namespace of its own (tests/support/own-network.sh), so the
# tests that listen on the scanner's fixed ports or search for scanners run side by side.
# LOCKS names other shared resources (the launcher's staged folder) that two tests of one
# ctest run must not use at once.
# Tests build a window offscreen unless X11 is given; then they run under xvfb-run, on a
# 1280x1024 screen or once on each screen SCREENS names (tests <name>_<WxH>), there under
# a window manager so each window has the frame and title bar a desktop gives it.
# A test that keeps CORES cores busy takes their slots (SUITE_TEST_SLOTS_PER_CORE); one on an
# X server does, with the server and its window manager: one core unless given.
# COST orders a run that has no cost data of an earlier run yet (a fresh clone): the highest
# start first. The long tests give about their seconds, so that none of them is left to run
# on its own at the end; a test that takes a core's slots comes right after the longest, while
# slots are still free, rather than wait for a core's slots to come free at once.
# LONG makes it one of the long tests (label long, programs built by the target
# suite_long_tests), which wait on timers for minutes: the test command starts them while the
# rest of the tree still builds.
# Every test gets its own settings folder so it never touches the user's settings.
function(add_suite_test name)
    cmake_parse_arguments(ARG "X11;LONG" "TIMEOUT;FUNCTION_TIMEOUT;CORES;COST"
                          "SOURCES;LIBS;ENV;LOCKS;SCREENS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    # A time-out only ends a test that hangs: it stays far above what two busy cores need.
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    if(ARG_FUNCTION_TIMEOUT)
        if(NOT ARG_FUNCTION_TIMEOUT LESS ARG_TIMEOUT)
            message(FATAL_ERROR "${name}: FUNCTION_TIMEOUT ${ARG_FUNCTION_TIMEOUT} s must stay "
                                "below TIMEOUT ${ARG_TIMEOUT} s")
        endif()
        list(APPEND ARG_ENV "QTEST_FUNCTION_TIMEOUT=${ARG_FUNCTION_TIMEOUT}000")
    endif()
    set(env
        "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
        "SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "SUITE_BINARY_DIR=${CMAKE_BINARY_DIR}"
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_odr_violation=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        "QTEST_DISABLE_STACK_DUMP=1"
        ${ARG_ENV})
    set(tests ${name})
    set(own_network ${CMAKE_SOURCE_DIR}/tests/support/own-network.sh)
    if(ARG_X11 AND ARG_SCREENS)
        set(tests)
        foreach(screen ${ARG_SCREENS})
            add_test(NAME ${name}_${screen}
                COMMAND ${own_network} xvfb-run -a -s "-screen 0 ${screen}x24"
                        ${CMAKE_SOURCE_DIR}/tests/support/with-window-manager.sh
                        $<TARGET_FILE:${name}>)
            list(APPEND tests ${name}_${screen})
        endforeach()
    elseif(ARG_X11)
        add_test(NAME ${name}
            COMMAND ${own_network} xvfb-run -a -s "-screen 0 1280x1024x24"
                    $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${own_network} $<TARGET_FILE:${name}>)
    endif()
    if(ARG_X11)
        list(APPEND env QT_QPA_PLATFORM=xcb)
        set_tests_properties(${tests} PROPERTIES LABELS x11)
        if(NOT ARG_CORES)
            set(ARG_CORES 1)
        endif()
    else()
        list(APPEND env QT_QPA_PLATFORM=offscreen)
    endif()
    foreach(test ${tests})
        # Each screen's run keeps its own settings.
        set(test_env ${env})
        list(TRANSFORM test_env REPLACE "test-config/${name}$" "test-config/${test}")
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT ${ARG_TIMEOUT})
        if(ARG_LOCKS)
            set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${ARG_LOCKS}")
        endif()
        if(ARG_CORES)
            math(EXPR slots "${ARG_CORES} * ${SUITE_TEST_SLOTS_PER_CORE}")
            set_tests_properties(${test} PROPERTIES PROCESSORS ${slots})
        endif()
        if(ARG_COST)
            set_tests_properties(${test} PROPERTIES COST ${ARG_COST})
        endif()
        if(ARG_LONG)
            set_property(TEST ${test} APPEND PROPERTY LABELS long)
        endif()
    endforeach()
    if(ARG_LONG)
        add_dependencies(suite_long_tests ${name})
    endif()
endfunction()

# add_suite_fuzzer(<name> SOURCES ... [LIBS ...] [INCLUDES ...] [DICT file] [CORPUS folder]
#                  [RUNS n])
# Only in a fuzz build (SUITE_FUZZ): a libFuzzer program and a test, labelled "fuzz", that
# runs it for a bounded number of inputs from a fixed seed, starting from the checked-in
# CORPUS of valid inputs. What the run adds goes to a fresh folder in the build tree, so the
# checked-in corpus never changes and every run starts alike. A run that never reached one of
# the decoders its target counts fails (fuzz_reach.h). Build them all with the target
# suite_fuzzers.
function(add_suite_fuzzer name)
    if(NOT SUITE_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "DICT;RUNS;CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
    if(NOT ARG_RUNS)
        set(ARG_RUNS 20000)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES} ${CMAKE_SOURCE_DIR}/tests/support)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(suite_fuzzers ${name})
    set(args -runs=${ARG_RUNS} -seed=1 -max_len=16384)
    if(ARG_DICT)
        list(APPEND args -dict=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICT})
    endif()
    set(grown ${CMAKE_CURRENT_BINARY_DIR}/${name}_grown)
    if(ARG_CORPUS)
        list(APPEND args ${grown} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
    endif()
    add_test(NAME ${name} COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$@\""
        _ ${grown} $<TARGET_FILE:${name}> ${args})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 900 ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;QT_QPA_PLATFORM=offscreen;FUZZ_REQUIRE_REACH=1")
endfunction()

# The Qt headers that most of the suite's files include, and the whole of QtCore.
set(SUITE_QT_PCH_HEADERS
    <QtCore/QtCore> <QtGui/QColor> <QtGui/QDesktopServices> <QtGui/QIcon> <QtGui/QImage>
    <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QPixmap> <QtGui/QScreen> <QtGui/QTextBlock>
    <QtNetwork/QHostAddress> <QtNetwork/QNetworkDatagram> <QtNetwork/QTcpSocket>
    <QtNetwork/QUdpSocket> <QtSerialPort/QSerialPort> <QtSerialPort/QSerialPortInfo>
    <QtWidgets/QAbstractButton> <QtWidgets/QAction> <QtWidgets/QApplication>
    <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QDockWidget> <QtWidgets/QDoubleSpinBox>
    <QtWidgets/QGraphicsItem> <QtWidgets/QGraphicsScene> <QtWidgets/QGraphicsView>
    <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QHeaderView> <QtWidgets/QLabel>
    <QtWidgets/QLCDNumber> <QtWidgets/QLineEdit> <QtWidgets/QMainWindow> <QtWidgets/QMenu>
    <QtWidgets/QMessageBox> <QtWidgets/QPushButton> <QtWidgets/QScrollArea>
    <QtWidgets/QScrollBar> <QtWidgets/QSlider> <QtWidgets/QSpinBox> <QtWidgets/QSplashScreen>
    <QtWidgets/QSplitter> <QtWidgets/QStatusBar> <QtWidgets/QStyleOptionGraphicsItem>
    <QtWidgets/QTableWidget> <QtWidgets/QTabWidget> <QtWidgets/QTextEdit> <QtWidgets/QToolBar>
    <QtWidgets/QToolButton> <QtWidgets/QWidget>)

# True if <target> links Qt, itself or through the suite's libraries.
function(_suite_links_qt out target)
    get_target_property(libs ${target} LINK_LIBRARIES)
    foreach(lib ${libs})
        if(lib MATCHES "^Qt5::")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET ${lib})
            get_target_property(imported ${lib} IMPORTED)
            if(NOT imported)
                _suite_links_qt(found ${lib})
                if(found)
                    set(${out} TRUE PARENT_SCOPE)
                    return()
                endif()
            endif()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# The targets that <dir> and the folders below it define.
function(_suite_targets_below out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        _suite_targets_below(more ${sub})
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# suite_precompile_qt_headers(): compiles SUITE_QT_PCH_HEADERS once, in suite_qt_pch, and
# every program, library and test of the tree that links Qt reuses it. The header is made
# without Qt's module macros (QT_WIDGETS_LIB ...) so that it suits every target: GCC takes a
# precompiled header into a file that defines more macros as long as the headers never test
# them, which holds for these headers (QtTest's test them, so they stay out). Clang checks
# the macros strictly, so a Clang build compiles without it.
function(suite_precompile_qt_headers)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/suite_qt_pch.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Holds the precompiled Qt headers that the suite's targets reuse.\n")
    endif()
    add_library(suite_qt_pch OBJECT ${source})
    foreach(module Core Gui Widgets Network SerialPort)
        target_include_directories(suite_qt_pch SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    # Qt's own definitions too: QtCore's headers test QT_NO_DEBUG, which Qt defines in every
    # build type but Debug, and GCC sets aside a header made without it.
    target_compile_options(suite_qt_pch PRIVATE
        $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_OPTIONS>)
    target_compile_definitions(suite_qt_pch PRIVATE
        $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_DEFINITIONS>)
    target_precompile_headers(suite_qt_pch PRIVATE ${SUITE_QT_PCH_HEADERS})

    _suite_targets_below(targets ${CMAKE_SOURCE_DIR})
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(target STREQUAL "suite_qt_pch"
           OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        _suite_links_qt(links_qt ${target})
        if(links_qt)
            target_precompile_headers(${target} REUSE_FROM suite_qt_pch)
            # Says so if GCC ever has to set the header aside and compile it again.
            target_compile_options(${target} PRIVATE -Winvalid-pch)
        endif()
    endforeach()
endfunction()

# Sources that every byte or every request of the randomized link tests goes through, which
# send millions: unoptimised under the sanitizers, their calls of Qt's containers and
# std::optional took most of those tests' CPU. In the sanitizer Debug build they compile at -O1,
# keeping the sanitizers' checks and line tables. Source properties belong to the calling
# folder, the one whose targets compile them.
function(suite_optimise_under_sanitizers)
    if(SUITE_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O1)
    endif()
endfunction()
