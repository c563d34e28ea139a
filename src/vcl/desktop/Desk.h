#pragma once
// The desk the program's windows stand on: the window system, whether a window manager runs,
// and the monitors with their work areas (each monitor less the panels and docks along it).

#include <QPoint>
#include <QRect>

namespace Desk {
// Qt's offscreen platform: every shown window is activated at once, and nothing is stacked.
bool IsOffscreen();
// A window manager runs (it then places, frames and maximises windows); false on a bare X
// server such as Xvfb and under the offscreen platform. Asked each time: one may start, or end,
// while the program runs.
bool HasWindowManager();
// The monitor that shows the point, or the nearest one when none does.
QRect MonitorAt(const QPoint& point);
// The work area of the primary monitor.
QRect PrimaryWorkArea();
// The work area of the monitor that shows the point; of the nearest monitor when none does.
QRect WorkAreaAt(const QPoint& point);
// The window moved into the area as little as it takes, each direction on its own: a window that
// sticks out on the left (top) is moved to the area's left (top) edge, otherwise one that sticks
// out on the right (bottom) is moved to end at that edge. One larger than the area that starts
// inside it thus ends at the right (bottom) edge and sticks out on the other side.
QRect KeepInside(const QRect& window, const QRect& area);
} // namespace Desk
