# Debian's JUCE is built without its bundled zlib/png/jpeg code, so the Windows
# builds link the cross-built static libraries (scripts/build-mingw-deps.sh).
# Attached to JUCE's module targets, every JUCE consumer (plug-in, host) gets them.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
