# VST2 support for JUCE's VST2 wrapper and host, without the original SDK:
# the shim's pluginterfaces/vst2.x headers sit on top of Debian's fst-dev
# declarations. Sets KW_VST2_AVAILABLE.
#
# fst is found on the build machine even when cross-compiling: it is plain
# declarations with no system includes, so it is safe for any target.
find_path(KW_FST_INCLUDE_DIR fst/fst.h
    HINTS /usr/include/pluginterfaces
    NO_CMAKE_FIND_ROOT_PATH
    DOC "Directory holding fst/fst.h (Debian package fst-dev)")

if(KW_FST_INCLUDE_DIR)
    set(KW_VST2_AVAILABLE TRUE)
    if(NOT TARGET juce_vst2_sdk)
        juce_set_vst2_sdk_path("${CMAKE_CURRENT_LIST_DIR}")
        # After the shim so that the shim's vst2.x wins over any other one.
        set_property(TARGET juce_vst2_sdk APPEND PROPERTY
            INTERFACE_INCLUDE_DIRECTORIES "${KW_FST_INCLUDE_DIR}")
    endif()
else()
    set(KW_VST2_AVAILABLE FALSE)
endif()
