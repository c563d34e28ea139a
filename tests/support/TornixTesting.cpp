#include "support/TornixTesting.h"
#include "tornix/BoardDriverState.h"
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

namespace {
std::string libraryPathOverride;
} // namespace

namespace Tornix {

// Stands in for the binding's own, which is then not linked.
void* OpenDriverLibraryFile(const char* file)
{
    const char* opened = libraryPathOverride.empty() ? file : libraryPathOverride.c_str();
#if defined(_WIN32)
    return LoadLibraryA(opened);
#else
    return dlopen(opened, RTLD_NOW | RTLD_LOCAL);
#endif
}

void OverrideLibraryPathForTests(const std::string& absolutePath)
{
    libraryPathOverride = absolutePath;
}

void ResetBoardDriverForTests()
{
    BoardDriverState() = {};
}

} // namespace Tornix
