// Loads the board driver as the program does on Windows, with the binding's own library opening,
// and prints what it found. Tests place TORNIX.dll around a copy of it to see where the search
// looks, and check that the load leaves the thread's error mode as it found it.

#include "tornix/Tornix.h"

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#if !defined(NOMINMAX) // libstdc++ defines it for mingw-w64
#define NOMINMAX
#endif
#include <windows.h>

int main()
{
    // A mode the binding's own (SEM_FAILCRITICALERRORS) does not match.
    SetThreadErrorMode(SEM_NOGPFAULTERRORBOX, nullptr);
    Tornix::LoadBoardDriver();
    std::printf("DriverLoaded %d\n", Tornix::DriverLoaded() ? 1 : 0);
    if (const Tornix::TGetNumCards getNumCards = Tornix::GetNumCards())
        std::printf("GetNumCards %d\n", static_cast<int>(getNumCards()));
    else
        std::printf("GetNumCards unresolved\n");
    std::printf("ErrorModeKept %d\n", GetThreadErrorMode() == SEM_NOGPFAULTERRORBOX ? 1 : 0);
    return 0;
}
