# Precompiled framework headers for our own sources. Each of our files includes one or
# more of the big module headers; parsing them once per target, not once per file,
# is most of a build's time. The framework's own module sources set their own
# configuration before including its headers, so they never take the precompiled set.
get_target_property(_kw_juce_core_includes juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
set(KW_JUCE_MODULE_SOURCES "")
foreach(_dir IN LISTS _kw_juce_core_includes)
    if(EXISTS "${_dir}/juce_core/juce_core.h")
        file(GLOB KW_JUCE_MODULE_SOURCES "${_dir}/*/*.cpp" "${_dir}/*/*.mm" "${_dir}/*/*.c")
    endif()
endforeach()

option(KW_PRECOMPILED_HEADERS "Precompile the framework's headers for our own sources" ON)

# kw_precompile_juce(target [module headers...]): the framework headers our sources in
# target include; the framework's module sources in it are left out.
function(kw_precompile_juce target)
    if(NOT KW_PRECOMPILED_HEADERS)
        return()
    endif()
    set(headers ${ARGN})
    if(NOT headers)
        set(headers juce_audio_processors/juce_audio_processors.h juce_gui_basics/juce_gui_basics.h juce_dsp/juce_dsp.h)
    endif()
    set(bracketed "")
    foreach(h IN LISTS headers)
        list(APPEND bracketed "<${h}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${bracketed})
    if(KW_JUCE_MODULE_SOURCES)
        set_source_files_properties(${KW_JUCE_MODULE_SOURCES}
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# Unity batches of our own sources. Every one of our files pulls in the big precompiled
# framework headers, and loading them costs several CPU-seconds a file however small the
# file is; compiling a few files together pays that once per batch. The framework's module
# sources are unity files of their own, with their own configuration, and stay out.
option(KW_UNITY_BUILD "Compile our own sources in unity batches" ON)
set(KW_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch")

function(kw_unity_build target)
    if(NOT KW_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${KW_UNITY_BATCH_SIZE})
    # A test class whose base lives in an unnamed namespace is only warned about when its
    # file is included into a batch.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(KW_JUCE_MODULE_SOURCES)
        set_source_files_properties(${KW_JUCE_MODULE_SOURCES}
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()
