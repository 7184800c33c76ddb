# Helpers that assemble the suite's targets.
#
# The area editor is built three times. Its folders register their sources with
# editor_sources(); add_editor_build() then makes three static libraries per build:
#   editor_core_<build>  widget-free code (records, codecs, conversions, file formats)
#   editor_link_<build>  the scanner link, whose boxes and progress dialog need widgets
#   editor_ui_<build>    widgets, dialogs, docks, the view and the main window
# A file of the same name in the build's own folder replaces the shared one, and the
# build folder comes first on the include path, so a build swaps a header (its constants
# in editor_build.h, say) without copying anything else. Forms are looked up in the
# build's forms/ folder first, then in the shared forms folders, never beside the shared
# .cpp files (AUTOUIC would otherwise always take the shared form).

define_property(GLOBAL PROPERTY EDITOR_CORE_SOURCES
    BRIEF_DOCS "Shared widget-free sources of the area editor"
    FULL_DOCS "Absolute paths that editor_sources(CORE ...) collected from the editor's shared
folders; every build compiles them into editor_core_<build> unless its folder replaces one.")
define_property(GLOBAL PROPERTY EDITOR_LINK_SOURCES
    BRIEF_DOCS "Shared sources of the area editor's scanner link"
    FULL_DOCS "Absolute paths that editor_sources(LINK ...) collected from the editor's shared
folders; every build compiles them into editor_link_<build> unless its folder replaces one.")
define_property(GLOBAL PROPERTY EDITOR_UI_SOURCES
    BRIEF_DOCS "Shared widget sources of the area editor"
    FULL_DOCS "Absolute paths that editor_sources(UI ...) collected from the editor's shared
folders; every build with widgets compiles them into editor_ui_<build> unless its folder
replaces one.")
define_property(GLOBAL PROPERTY EDITOR_INCLUDE_DIRS
    BRIEF_DOCS "Shared folders on every editor build's include path"
    FULL_DOCS "The folders that called editor_sources(), searched after the build's own folder,
so a header of the same name in the build's folder wins.")
define_property(GLOBAL PROPERTY EDITOR_FORM_DIRS
    BRIEF_DOCS "Shared forms folders of the area editor"
    FULL_DOCS "The forms/ folders beside the shared sources; AUTOUIC searches them after the
build's own forms/ folder.")

# editor_sources(CORE a.cpp b.h ...), editor_sources(LINK ...) or editor_sources(UI ...),
# relative to the caller.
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

# Splits `shared` into the files a build keeps and those that one of its own files (same
# name) replaces.
function(_editor_replace kept replaced shared own)
    set(keep)
    set(drop)
    set(own_names)
    foreach(f ${own})
        get_filename_component(n ${f} NAME)
        list(APPEND own_names ${n})
    endforeach()
    foreach(f ${shared})
        get_filename_component(n ${f} NAME)
        if(n IN_LIST own_names)
            list(APPEND drop ${f})
        else()
            list(APPEND keep ${f})
        endif()
    endforeach()
    set(${kept} ${keep} PARENT_SCOPE)
    set(${replaced} ${drop} PARENT_SCOPE)
endfunction()

# One configure line per build naming the shared files its own folder replaces, so nobody
# edits a shared file that a build no longer compiles without being told.
function(_editor_report_replaced build replaced)
    set(names)
    foreach(f ${replaced})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
        list(APPEND names ${rel})
    endforeach()
    if(names)
        list(JOIN names ", " text)
        message(STATUS "Editor build ${build} replaces: ${text}")
    else()
        message(STATUS "Editor build ${build} replaces no shared file")
    endif()
endfunction()

# add_editor_build(<build> DIR <build folder> [CORE_ONLY] [CORE files...] [LINK files...]
#                  [UI files...] [PROGRAM <exe>])
# CORE_ONLY makes only editor_core_<build> and editor_link_<build>: a build whose windows
# are not written yet.
function(add_editor_build build)
    cmake_parse_arguments(ARG "CORE_ONLY" "DIR;PROGRAM" "CORE;LINK;UI" ${ARGN})
    if(ARG_CORE_ONLY AND (ARG_UI OR ARG_PROGRAM))
        message(FATAL_ERROR "Editor build ${build}: CORE_ONLY builds no widgets and no program; "
                            "drop CORE_ONLY or the UI files and PROGRAM")
    endif()
    get_property(core GLOBAL PROPERTY EDITOR_CORE_SOURCES)
    get_property(link GLOBAL PROPERTY EDITOR_LINK_SOURCES)
    get_property(ui GLOBAL PROPERTY EDITOR_UI_SOURCES)
    get_property(incs GLOBAL PROPERTY EDITOR_INCLUDE_DIRS)
    get_property(forms GLOBAL PROPERTY EDITOR_FORM_DIRS)
    list(REMOVE_DUPLICATES incs)
    set(own_core)
    set(own_link)
    set(own_ui)
    foreach(f ${ARG_CORE})
        list(APPEND own_core ${ARG_DIR}/${f})
    endforeach()
    foreach(f ${ARG_LINK})
        list(APPEND own_link ${ARG_DIR}/${f})
    endforeach()
    foreach(f ${ARG_UI})
        list(APPEND own_ui ${ARG_DIR}/${f})
    endforeach()
    set(own "${own_core};${own_link};${own_ui}")
    _editor_replace(core replaced_core "${core}" "${own}")
    _editor_replace(link replaced_link "${link}" "${own}")
    _editor_replace(ui replaced_ui "${ui}" "${own}")
    _editor_report_replaced(${build} "${replaced_core};${replaced_link};${replaced_ui}")

    set(form_path ${forms})
    # A build whose windows are still the shared ones has no forms of its own.
    if(EXISTS ${ARG_DIR}/forms)
        list(PREPEND form_path ${ARG_DIR}/forms)
    endif()

    add_library(editor_core_${build} STATIC ${core} ${own_core})
    target_include_directories(editor_core_${build} PUBLIC ${ARG_DIR} ${incs})
    target_link_libraries(editor_core_${build} PUBLIC common_core Qt5::Core Qt5::Gui)

    add_library(editor_link_${build} STATIC ${link} ${own_link})
    target_link_libraries(editor_link_${build} PUBLIC editor_core_${build} common_ui
        suite_editor_resources Qt5::Widgets Qt5::Network Qt5::SerialPort)

    if(ARG_CORE_ONLY)
        return()
    endif()

    add_library(editor_ui_${build} STATIC ${ui} ${own_ui})
    set_target_properties(editor_ui_${build} PROPERTIES AUTOUIC_SEARCH_PATHS "${form_path}")
    target_compile_definitions(editor_ui_${build} PRIVATE
        SUITE_SEARCH_DOMAIN="${SUITE_SEARCH_DOMAIN}")
    target_link_libraries(editor_ui_${build} PUBLIC editor_link_${build} common_ui
        suite_editor_resources Qt5::Widgets Qt5::Network Qt5::SerialPort Qt5::OpenGL)

    if(ARG_PROGRAM)
        add_executable(${ARG_PROGRAM} WIN32 ${CMAKE_SOURCE_DIR}/editor/shell/main.cpp)
        target_link_libraries(${ARG_PROGRAM} PRIVATE editor_ui_${build})
    endif()
endfunction()

# add_suite_test(<name> SOURCES ... LIBS ... [X11 [SCREENS WxH ...]] [ENV k=v ...] [LOCKS r ...]
#                [TIMEOUT s])
# LOCKS names shared resources (a fixed port such as "port8080" or "port1900") that two
# tests of one ctest run must not use at once.
# Tests build a window offscreen unless X11 is given; then they run under xvfb-run, on a
# 1280x1024 screen or once on each screen SCREENS names (tests <name>_<WxH>).
# Every test gets its own settings folder so it never touches the user's settings.
function(add_suite_test name)
    cmake_parse_arguments(ARG "X11" "TIMEOUT" "SOURCES;LIBS;ENV;LOCKS;SCREENS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_compile_definitions(${name} PRIVATE
        SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SUITE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(env
        "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_odr_violation=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        "QTEST_DISABLE_STACK_DUMP=1"
        ${ARG_ENV})
    set(tests ${name})
    if(ARG_X11 AND ARG_SCREENS)
        set(tests)
        foreach(screen ${ARG_SCREENS})
            add_test(NAME ${name}_${screen}
                COMMAND xvfb-run -a -s "-screen 0 ${screen}x24" $<TARGET_FILE:${name}>)
            list(APPEND tests ${name}_${screen})
        endforeach()
    elseif(ARG_X11)
        add_test(NAME ${name}
            COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(ARG_X11)
        list(APPEND env QT_QPA_PLATFORM=xcb)
        set_tests_properties(${tests} PROPERTIES LABELS x11)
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
    endforeach()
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
