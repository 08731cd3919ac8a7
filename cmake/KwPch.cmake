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
