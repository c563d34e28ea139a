#pragma once
// Facts about the window system the program runs on.

namespace Platform {
// Maps "MS Sans Serif", "Tahoma" and "Verdana" to the nearest installed sans-serif faces where
// they are missing. Runs once, at start.
void SubstituteMissingFonts();
// Qt's pooled worker threads (those that help the raster engine draw and convert large images)
// are told to stop when the application object goes, and finish their own teardown after it.
// Waits, at most a second, until the last of them has gone, so that the process never exits
// with one half-way through its exit. Call after the application object is destroyed.
void AwaitPooledThreadsEnd();
} // namespace Platform
