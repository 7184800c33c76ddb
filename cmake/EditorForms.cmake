# A build's forms are the shared forms with that build's changes: forms/<name>.changes.xml in
# the build's folder says what its <name>.ui changes against the shared <name>.ui, and
# form_compose (editor/builds/form_compose) writes the build's <name>.ui into the build tree
# whenever either file changes. So a change to a shared form reaches every build, and a change
# that names an object the shared form no longer has stops the build.

define_property(TARGET PROPERTY EDITOR_FORMS_DIR
    BRIEF_DOCS "Folder of the forms composed for an editor build"
    FULL_DOCS "Set on editor_ui_<build>: the folder in the build tree that holds the build's
forms composed from the shared forms and the build's change files. Unset if the build has no
change files.")

# The folder whose CMakeLists.txt composes one build's forms.
set(_EDITOR_FORMS_COMPOSER ${CMAKE_CURRENT_LIST_DIR}/editor_forms)

# editor_form_changes(<out> <build folder>): the build's change files.
function(editor_form_changes out dir)
    file(GLOB change_files CONFIGURE_DEPENDS ${dir}/forms/*.changes.xml)
    set(${out} ${change_files} PARENT_SCOPE)
endfunction()

# editor_build_forms(<target> <build folder> <form path...>): composes the build's forms, each
# from its change file and the form of the same name that <form path> finds first, and makes
# <target>'s AUTOUIC search them before <form path>.
function(editor_build_forms target dir)
    set(form_path ${ARGN})
    set(out_dir ${CMAKE_BINARY_DIR}/editor_forms/${target})
    editor_form_changes(change_files ${dir})
    set(form_jobs)
    foreach(changes ${change_files})
        get_filename_component(changes_name ${changes} NAME)
        string(REGEX REPLACE "\\.changes\\.xml$" ".ui" form ${changes_name})
        set(base)
        foreach(form_dir ${form_path})
            if(EXISTS ${form_dir}/${form})
                set(base ${form_dir}/${form})
                break()
            endif()
        endforeach()
        if(NOT base)
            message(FATAL_ERROR "${changes}: no ${form} to change in ${form_path}")
        endif()
        list(APPEND form_jobs "${base}|${changes}|${out_dir}/${form}")
    endforeach()
    if(form_jobs)
        set(forms_target ${target}_forms)
        add_subdirectory(${_EDITOR_FORMS_COMPOSER} ${CMAKE_BINARY_DIR}/editor_forms/${forms_target})
        # AUTOUIC reads the composed forms in <target>_autogen, which waits for the origin
        # target's dependencies.
        add_dependencies(${target} ${forms_target})
        list(PREPEND form_path ${out_dir})
        set_target_properties(${target} PROPERTIES EDITOR_FORMS_DIR ${out_dir})
    endif()
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS "${form_path}")
endfunction()

# editor_use_build_forms(<target> <build>): <target> compiles the forms of editor build <build>
# itself (a test that includes ui_mainwindow.h, say).
function(editor_use_build_forms target build)
    get_target_property(forms_dir editor_ui_${build} EDITOR_FORMS_DIR)
    if(NOT forms_dir)
        message(FATAL_ERROR "${target}: editor build ${build} composes no forms")
    endif()
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${forms_dir})
    add_dependencies(${target} editor_ui_${build}_forms)
endfunction()
