# 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix).
set(KW_MINGW_TRIPLE i686-w64-mingw32)
set(KW_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Ahead of the mingw headers: see mingw-i686-include/combaseapi.h.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${CMAKE_CURRENT_LIST_DIR}/mingw-i686-include")

# __stdcall exports come out decorated (GetPluginFactory@0); hosts look them up
# by the plain name.
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--kill-at")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--kill-at")
