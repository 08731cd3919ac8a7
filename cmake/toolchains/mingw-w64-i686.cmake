# 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix).
set(KW_MINGW_TRIPLE i686-w64-mingw32)
set(KW_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
