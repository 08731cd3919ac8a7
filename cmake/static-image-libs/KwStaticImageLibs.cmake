# libpng and libjpeg linked into the Linux plug-in modules, hidden behind their export
# list: libjpeg's file name differs between distributions (libjpeg.so.62 on Debian,
# libjpeg.so.8 on Ubuntu), so a module that needs one is refused where the other is
# installed.
#
# Debian's archives hold code for position-independent executables. It is fit for a
# shared object, except that it reads the C library's `stderr` directly, which only an
# executable may do. The copies made here read a variable of the module's own instead,
# set to the C library's stream when the module loads (KwImageLibsStderr.cpp).
#
# The framework's image-library target hands these copies to a target that calls
# kw_link_static_image_libs(), and the shared libraries to every other one (tests, tools).

include_guard(GLOBAL)

if(NOT TARGET pkgconfig_JUCE_IMG_LINUX_DEPS)
    message(FATAL_ERROR "The framework's image-library target (pkgconfig_JUCE_IMG_LINUX_DEPS) is missing")
endif()
if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "No objcopy found (binutils)")
endif()

set(_kw_dir "${CMAKE_BINARY_DIR}/static-image-libs")
file(MAKE_DIRECTORY "${_kw_dir}")
set(_kw_static_archives)
foreach(_kw_lib IN ITEMS png16 jpeg)
    find_library(KW_LIB${_kw_lib}_ARCHIVE NAMES lib${_kw_lib}.a HINTS ${JUCE_IMG_LINUX_DEPS_LIBRARY_DIRS})
    if(NOT KW_LIB${_kw_lib}_ARCHIVE)
        message(FATAL_ERROR "No static lib${_kw_lib}.a found (libpng-dev, libjpeg-dev)")
    endif()
    set(_kw_copy "${_kw_dir}/lib${_kw_lib}.a")
    execute_process(
        COMMAND ${CMAKE_OBJCOPY} --redefine-sym stderr=kw_image_libs_stderr
            "${KW_LIB${_kw_lib}_ARCHIVE}" "${_kw_copy}.new"
        RESULT_VARIABLE _kw_result ERROR_VARIABLE _kw_error)
    if(NOT _kw_result EQUAL 0)
        message(FATAL_ERROR "objcopy failed on ${KW_LIB${_kw_lib}_ARCHIVE}: ${_kw_error}")
    endif()
    # Rewritten only when it changes, so a new configure does not relink the modules.
    file(COPY_FILE "${_kw_copy}.new" "${_kw_copy}" ONLY_IF_DIFFERENT)
    file(REMOVE "${_kw_copy}.new")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${KW_LIB${_kw_lib}_ARCHIVE}")
    list(APPEND _kw_static_archives "${_kw_copy}")
endforeach()

set(_kw_static "$<BOOL:$<TARGET_PROPERTY:KW_STATIC_IMAGE_LIBS>>")
get_target_property(_kw_shared pkgconfig_JUCE_IMG_LINUX_DEPS INTERFACE_LINK_LIBRARIES)
set(_kw_links)
foreach(_kw_lib IN LISTS _kw_shared)
    list(APPEND _kw_links "$<$<NOT:${_kw_static}>:${_kw_lib}>")
endforeach()
# libpng's archive needs zlib after it.
foreach(_kw_lib IN LISTS _kw_static_archives ITEMS z)
    list(APPEND _kw_links "$<${_kw_static}:${_kw_lib}>")
endforeach()
set_property(TARGET pkgconfig_JUCE_IMG_LINUX_DEPS PROPERTY INTERFACE_LINK_LIBRARIES "${_kw_links}")

set(KW_STATIC_IMAGE_LIBS_STDERR "${CMAKE_CURRENT_LIST_DIR}/KwImageLibsStderr.cpp")

# kw_link_static_image_libs(target): target links the static copies.
function(kw_link_static_image_libs target)
    set_target_properties(${target} PROPERTIES KW_STATIC_IMAGE_LIBS ON)
    target_sources(${target} PRIVATE "${KW_STATIC_IMAGE_LIBS_STDERR}")
endfunction()
