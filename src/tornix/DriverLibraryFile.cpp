#include "tornix/DriverLibraryFile.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#if !defined(NOMINMAX) // libstdc++ defines it for mingw-w64
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Tornix {

#if defined(_WIN32)
void* OpenDriverLibraryFile(const char* file)
{
    // A damaged file must fail quietly, without the system's error box.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
    HMODULE library = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    SetThreadErrorMode(previousMode, nullptr);
    return library;
}
#else
void* OpenDriverLibraryFile(const char* file)
{
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}
#endif

} // namespace Tornix
