#include "support/TornixTesting.h"
#include "tornix/BoardDriverState.h"
#include "tornix/DriverLibraryFile.h"
#include <dlfcn.h>

namespace {
std::string libraryPathOverride;
} // namespace

namespace Tornix {

// Stands in for the binding's own, which is then not linked.
void* OpenDriverLibraryFile(const char* file)
{
    const char* opened = libraryPathOverride.empty() ? file : libraryPathOverride.c_str();
    return dlopen(opened, RTLD_NOW | RTLD_LOCAL);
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
