# Windows (mingw-w64) builds of Debian's JUCE.
#
# Debian's JUCE is built without its bundled zlib/png/jpeg code, so the Windows
# builds link the cross-built static libraries (scripts/build-mingw-deps.sh).
# Attached to JUCE's module targets, every JUCE consumer (plug-in, host) gets them.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# 32-bit mingw: JUCE declares the UUIDs of its own COM interfaces with class
# specialisations placed inside its ComTypes namespace, which GCC only accepts
# with -fpermissive (the specialisations then land where they belong). Limited
# to the one module file that has them, for the targets of the including
# directory (the plug-in). See also mingw-i686-include/.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set_source_files_properties(${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp
        PROPERTIES COMPILE_OPTIONS -fpermissive)
endif()
