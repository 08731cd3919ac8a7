// Wraps the mingw-w64 header. On 32-bit mingw JUCE replaces __uuidof with a
// macro that takes a type only, while mingw's IID_PPV_ARGS hands it an
// expression (__uuidof (**(pp))), so JUCE's accessibility code does not
// compile. Name the pointee type instead; the GUID comes from whichever
// __uuidof is in force where the macro is used, as before.
#include_next <combaseapi.h>

#if defined (__cplusplus) && defined (IID_PPV_ARGS)
 extern "C++" { // may be included from inside extern "C"
  template <typename T> struct kw_PpvPointee;
  template <typename T> struct kw_PpvPointee<T**> { using type = T; };
  template <typename T> struct kw_PpvPointee<T** const> { using type = T; };
  template <typename T> struct kw_PpvPointee<T**&> { using type = T; };
 }
 #undef IID_PPV_ARGS
 #define IID_PPV_ARGS(ppType) \
    __uuidof (typename ::kw_PpvPointee<decltype (ppType)>::type), IID_PPV_ARGS_Helper (ppType)
#endif
