# 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
set(KW_MINGW_TRIPLE x86_64-w64-mingw32)
set(KW_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
