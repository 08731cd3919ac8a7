# Shared part of the mingw-w64 cross toolchains. The including file sets
# KW_MINGW_TRIPLE (x86_64-w64-mingw32 or i686-w64-mingw32) and KW_MINGW_ARCH.
#
# Cross-built dependencies (libpng, libjpeg) live in a prefix outside the repo:
# KW_MINGW_DEPS_PREFIX, default ${KW_MINGW_CACHE:-/var/cache/kw-mingw}/<arch> (see
# scripts/build-mingw-deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KW_MINGW_ARCH})

# The posix thread model: JUCE uses std::thread and std::mutex.
set(CMAKE_C_COMPILER   ${KW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KW_MINGW_TRIPLE}-windres)

if(NOT DEFINED KW_MINGW_DEPS_PREFIX)
    if(DEFINED ENV{KW_MINGW_DEPS_PREFIX})
        set(KW_MINGW_DEPS_PREFIX "$ENV{KW_MINGW_DEPS_PREFIX}")
    elseif(DEFINED ENV{KW_MINGW_CACHE})
        # Where scripts/build-mingw-deps.sh put them when told another cache folder.
        set(KW_MINGW_DEPS_PREFIX "$ENV{KW_MINGW_CACHE}/${KW_MINGW_ARCH}")
    else()
        set(KW_MINGW_DEPS_PREFIX "/var/cache/kw-mingw/${KW_MINGW_ARCH}")
    endif()
endif()
set(KW_MINGW_DEPS_PREFIX "${KW_MINGW_DEPS_PREFIX}" CACHE PATH "Prefix of the cross-built libpng/libjpeg")
# try_compile projects see the toolchain file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KW_MINGW_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${KW_MINGW_TRIPLE} "${KW_MINGW_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first, so that the DLLs need nothing but system DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .lib .dll.a)
set(ZLIB_USE_STATIC_LIBS ON)

# JUCE's CMake package is architecture-independent and its helper tool runs on
# the build machine: take both from the host system, through a wrapper that
# also accepts 32-bit targets.
if(NOT DEFINED KW_JUCE_SYSTEM_DIR)
    file(GLOB _kw_juce_dirs /usr/lib/*/cmake/JUCE-* /usr/lib/cmake/JUCE-*)
    if(_kw_juce_dirs)
        list(GET _kw_juce_dirs 0 _kw_juce_dir)
        set(KW_JUCE_SYSTEM_DIR "${_kw_juce_dir}" CACHE PATH "The system's JUCE CMake package")
    endif()
endif()
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/juce-any-arch" CACHE PATH "JUCE's CMake package" FORCE)

# libgcc, libstdc++ and winpthread linked in; nothing beyond system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

