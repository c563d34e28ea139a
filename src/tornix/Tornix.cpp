#include "tornix/Tornix.h"
#include "tornix/BoardDriverState.h"
#include "tornix/DriverLibraryFile.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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

// Where the driver is looked for. None of these lets the current directory supply the library: a
// copy planted there must not be run.
#if defined(_WIN32)
// Searched in the application's folder, System32 and folders added with AddDllDirectory.
constexpr std::array LibraryFiles {"TORNIX.dll"};
#elif defined(__APPLE__)
// dyld would try a bare file name in the current directory too, so name the places instead: the
// application's run-path folders (such as its bundle's Frameworks) and the usual install place.
constexpr std::array LibraryFiles {"@rpath/libTORNIX.dylib", "/usr/local/lib/libTORNIX.dylib"};
#else
// A bare file name takes the loader's usual search, which leaves out the current directory.
constexpr std::array LibraryFiles {"libTORNIX.so"};
#endif

#if defined(_WIN32)
void* FindExport(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* FindExport(void* library, const char* name)
{
    return dlsym(library, name);
}
#endif

constexpr std::size_t GetNumCardsIndex = 0;
static_assert(std::string_view(Tornix::EntryPointNames[GetNumCardsIndex]) == "GetNumCards");

void* OpenBoardDriverLibrary()
{
    for (const char* file : LibraryFiles) {
        if (void* library = Tornix::OpenDriverLibraryFile(file))
            return library;
    }
    return nullptr;
}

} // namespace

namespace Tornix {

TBoardDriverState& BoardDriverState()
{
    static TBoardDriverState state;
    return state;
}

void LoadBoardDriver()
{
    TBoardDriverState& state = BoardDriverState();
    if (state.DriverLoaded)
        return;
    // The handle is not kept: the library stays loaded until the process ends. A repeated load
    // after a partial failure only adds a reference the platform counts.
    void* library = OpenBoardDriverLibrary();
    if (library == nullptr)
        return;
    for (std::size_t index = 0; index < EntryPointNames.size(); ++index)
        state.EntryPoints[index] = FindExport(library, EntryPointNames[index]);
    state.DriverLoaded
        = std::ranges::all_of(state.EntryPoints, [](void* address) { return address != nullptr; });
}

bool DriverLoaded()
{
    return BoardDriverState().DriverLoaded;
}

void* EntryPoint(std::size_t index)
{
    const auto& entryPoints = BoardDriverState().EntryPoints;
    if (index >= entryPoints.size())
        throw std::out_of_range(
            "There is no board-driver entry point number " + std::to_string(index));
    return entryPoints[index];
}

void* EntryPoint(std::string_view name)
{
    const auto found = std::ranges::find(EntryPointNames, name);
    if (found == EntryPointNames.end())
        throw std::invalid_argument(
            "The board driver has no entry point named " + std::string(name));
    return BoardDriverState()
        .EntryPoints[static_cast<std::size_t>(found - EntryPointNames.begin())];
}

TGetNumCards GetNumCards()
{
    return reinterpret_cast<TGetNumCards>(BoardDriverState().EntryPoints[GetNumCardsIndex]);
}

} // namespace Tornix
