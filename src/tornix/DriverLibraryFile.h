#pragma once
// Opening the board-driver library's file: the binding's only call that asks the system loader
// to find a library. It has a translation unit of its own, so that tests can link in one that
// opens their stand-in libraries instead.

namespace Tornix {

// The library that the system loader opens for file (a bare file name takes the loader's usual
// search), or nullptr when it cannot be opened. A damaged file fails quietly.
void* OpenDriverLibraryFile(const char* file);

} // namespace Tornix
