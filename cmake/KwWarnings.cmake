# Warnings for the project's own sources only (JUCE's module sources stay quiet). For a
# target that holds only our sources; set on the target, not on each file, so the files can
# still be compiled in unity batches.
function(kw_enable_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    endif()
endfunction()
