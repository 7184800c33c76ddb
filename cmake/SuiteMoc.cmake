# suite_moc_tree_includes(): every target of the tree that runs moc runs it through
# moc-tree-includes.sh (from cmake/moc-tree-includes.sh.in), which leaves the compiler's own
# include folders out of moc's: their headers define no macro moc's output depends on, while
# reading them through Qt's took most of each target's moc time.
# moc also reads the compiler's predefined macros, which are the same for every target: they
# are written once, at configure time, into moc_compiler_predefs.h, instead of by the compiler
# run in every target's moc step (a fifth of a second each, over two hundred targets). Each
# target's definitions reach moc as its -D options, as they do with the per-target file.
function(suite_moc_tree_includes)
    get_target_property(moc Qt5::moc IMPORTED_LOCATION)
    set(moc_skipped_dirs ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(TRANSFORM moc_skipped_dirs PREPEND "\"-I" OUTPUT_VARIABLE moc_skipped_args)
    list(TRANSFORM moc_skipped_args APPEND "\"")
    list(JOIN moc_skipped_args " | " moc_skipped_args)
    list(JOIN moc_skipped_dirs " " moc_skipped_dirs)
    set(wrapper ${CMAKE_BINARY_DIR}/moc-tree-includes.sh)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-tree-includes.sh.in ${wrapper} @ONLY)
    _suite_moc_compiler_predefs(predefs)
    _suite_targets_below(targets ${CMAKE_SOURCE_DIR})
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$")
            continue()
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper}
                                  AUTOMOC_COMPILER_PREDEFINES OFF)
            set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS --include ${predefs})
        endif()
    endforeach()
endfunction()

# Writes the compiler's predefined macros, by the command AUTOMOC runs for them, into
# moc_compiler_predefs.h of the build folder (rewritten only when they change, so moc runs
# again only then) and sets <out> to its path.
function(_suite_moc_compiler_predefs out)
    set(predefs ${CMAKE_BINARY_DIR}/moc_compiler_predefs.h)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER_PREDEFINES_COMMAND}
                    OUTPUT_FILE ${predefs}.new RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "The compiler's predefined macros for moc: "
                            "${CMAKE_CXX_COMPILER_PREDEFINES_COMMAND} failed")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${predefs}.new ${predefs})
    file(REMOVE ${predefs}.new)
    set(${out} ${predefs} PARENT_SCOPE)
endfunction()
