# Warnings for the project's own sources only (JUCE's module sources stay quiet).
function(kw_enable_warnings)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        set_source_files_properties(${ARGN} PROPERTIES
            COMPILE_OPTIONS "-Wall;-Wextra;-Wno-unused-parameter")
    endif()
endfunction()
