# Compiles through ccache when it is installed (scripts/setup.sh installs it). The cache is
# shared by every build folder and every clone on the machine: paths below the source root
# are hashed relative to it, so a fresh clone elsewhere hits what an earlier build stored.
# Precompiled headers need the sloppiness set below to be cached at all; the depend mode
# saves the preprocessor run a miss would otherwise cost.
option(KW_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(KW_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(KW_CCACHE_PROGRAM ccache)
    if(KW_CCACHE_PROGRAM)
        get_filename_component(_kw_cache_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
        set(_kw_cache_dir "$ENV{CCACHE_DIR}")
        if(NOT _kw_cache_dir)
            set(_kw_cache_dir "/var/cache/kw-ccache")
        endif()
        set(_kw_launcher ${CMAKE_COMMAND} -E env
            "CCACHE_DIR=${_kw_cache_dir}"
            "CCACHE_BASEDIR=${_kw_cache_root}"
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,system_headers"
            "CCACHE_NOHASHDIR=1"
            "CCACHE_MAXSIZE=20G"
            "CCACHE_COMPILERCHECK=content"
            "CCACHE_DEPEND=1"
            # The precompiled header is hashed for every file that takes it; hash it once.
            "CCACHE_INODECACHE=1"
            ${KW_CCACHE_PROGRAM})
        set(CMAKE_C_COMPILER_LAUNCHER ${_kw_launcher})
        set(CMAKE_CXX_COMPILER_LAUNCHER ${_kw_launcher})
    endif()
endif()
