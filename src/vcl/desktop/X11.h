#pragma once
// Plain requests to the X server, for the little that Qt does not tell: whether a window
// manager runs and which frames it draws. Off X11 every function answers "none".

#include <QMargins>
#include <QRect>
#include <initializer_list>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace X11 {
// Qt's connection to the X server; null on any other platform.
xcb_connection_t* Connection();
xcb_window_t Root();
// The atom of that name (looked up once).
xcb_atom_t Atom(const char* name);
// The check window that a running window manager names on the root window and on itself;
// 0 when none runs, or when the one that named it has gone. A manager found is looked up again
// only once the program has handled events since.
xcb_window_t WindowManagerCheck();
// Whether a window manager has taken the window (its WM_STATE says normal or iconified).
bool Managed(xcb_window_t window);
// Waits at most waitMs until the window manager no longer holds the window: it has let go of
// it (its WM_STATE no longer says normal or iconified) and put it back on the root window.
void AwaitRelease(xcb_window_t window, int waitMs);
// Moves and sizes the window's client area there (in root coordinates).
void Configure(xcb_window_t window, const QRect& client);
// The frame that the window manager has written on window (_NET_FRAME_EXTENTS), if any.
std::optional<QMargins> FrameExtents(xcb_window_t window);
// Asks the window manager to write on the unmapped window the frame it would give it (in place
// of any written before), without waiting for the answer.
void AskFrameExtents(xcb_window_t window);
// Waits at most waitMs for a frame on the window (the answer to AskFrameExtents).
std::optional<QMargins> AwaitFrameExtents(xcb_window_t window, int waitMs);
// AskFrameExtents, then waits at most waitMs for the answer.
std::optional<QMargins> RequestFrameExtents(xcb_window_t window, int waitMs);
// The work area of each monitor as the window manager names it (_GTK_WORKAREAS_D<desktop>,
// which GNOME's and GNOME Flashback's write for the current virtual desktop), in root
// coordinates and in no particular order; none where it does not.
std::vector<QRect> MonitorWorkAreas();
// A strip along an edge of the root window that a dock or panel keeps free of other windows.
struct Strut
{
    Qt::Edge edge;
    QRect area; // in root coordinates
};
// The strips that the managed windows shown on the current virtual desktop keep free.
std::vector<Strut> Struts();
// Adds the named states to the unmapped window's _NET_WM_STATE, keeping those it has: Qt merges
// its own into them when it maps the window.
void AddStatesBeforeMapping(xcb_window_t window, std::initializer_list<const char*> names);
// Maps a stand-in of the unmapped window's kind for the window manager to frame: iconified
// from the start, so that it is never seen. Returns it at once; 0 without a connection.
xcb_window_t MapStandIn(xcb_window_t window);
// The frame the window manager gave the stand-in, if it came within waitMs; the stand-in is
// destroyed then.
std::optional<QMargins> FrameOfStandIn(xcb_window_t standIn, int waitMs);
// Destroys a stand-in whose frame is no longer wanted.
void DropStandIn(xcb_window_t standIn);
} // namespace X11
