#pragma once
// What the binding has resolved so far: process-wide, used from the user-interface thread only.

#include "tornix/Tornix.h"
#include <array>

namespace Tornix {

struct TBoardDriverState
{
    std::array<void*, EntryPointNames.size()> EntryPoints {};
    bool DriverLoaded = false;
};

// The one state of the process.
TBoardDriverState& BoardDriverState();

} // namespace Tornix
