// The static image libraries' copies read this in place of the C library's stderr, which
// their code cannot reach from a shared object (KwStaticImageLibs.cmake). Their messages,
// if any (the framework silences the decoders), still go to the host's stderr.
#include <cstdio>

extern "C" {
std::FILE* kw_image_libs_stderr = stderr;
}
