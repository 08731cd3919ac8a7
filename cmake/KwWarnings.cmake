# Warnings for the project's own sources only (JUCE's module sources stay quiet).
function(kw_enable_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        set_source_files_properties(${KW_PLUGIN_SOURCES} PROPERTIES
            COMPILE_OPTIONS "-Wall;-Wextra;-Wno-unused-parameter")
    endif()
endfunction()
