# The system's JUCE package records the build machine's pointer size and turns
# down 32-bit targets. It holds module sources, CMake code and a helper tool
# that runs on the build machine, so it serves any target: compare versions
# only. (A version file runs in its own scope.)
set(CMAKE_SIZEOF_VOID_P 8)
include("${KW_JUCE_SYSTEM_DIR}/JUCEConfigVersion.cmake")
