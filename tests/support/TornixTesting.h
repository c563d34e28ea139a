#pragma once
// For tests of the board-driver binding: linked into a test program in place of the binding's
// own library opening, it lets the test name the stand-in library to load.

#include <string>

namespace Tornix {

// Makes LoadBoardDriver open the library at absolutePath whatever file it asks for. An empty
// path returns to the system loader's usual search.
void OverrideLibraryPathForTests(const std::string& absolutePath);

// Forgets DriverLoaded and every entry-point reference, so that one test process can try several
// libraries. Libraries already opened stay loaded, as they do in the program.
void ResetBoardDriverForTests();

} // namespace Tornix
