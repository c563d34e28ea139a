#include "setupctrls/PopupApproach.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Which side of the line from a to b the point p is on: positive on the left, 0 on it.
double Side(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// How far the point is from the rectangle; 0 inside it.
double DistanceTo(TPoint point, const TRect& rect)
{
    const double dx = std::max({rect.Left - point.X, 0, point.X - (rect.Right - 1)});
    const double dy = std::max({rect.Top - point.Y, 0, point.Y - (rect.Bottom - 1)});
    return std::hypot(dx, dy);
}
} // namespace

void TPopupApproach::Start(TPoint start, TRect popup, std::int64_t now)
{
    start_ = start;
    popup_ = popup;
    distance_ = DistanceTo(start, popup);
    closerAt_ = now;
}

TPopupApproach::TVerdict TPopupApproach::Judge(TPoint pointer, std::int64_t now)
{
    if (popup_.Contains(pointer.X, pointer.Y))
        return Arrived;
    if (!OnTheWayTo(pointer))
        return Strayed;
    const double distance = DistanceTo(pointer, popup_);
    if (distance < distance_) {
        distance_ = distance;
        closerAt_ = now;
    } else if (now - closerAt_ > Patience) {
        return Strayed;
    }
    return OnTheWay;
}

// Inside one of the triangles from the start to each edge of the popup, which together cover
// the start, the popup and everything between.
bool TPopupApproach::OnTheWayTo(TPoint pointer) const
{
    const double left = popup_.Left, top = popup_.Top;
    const double right = popup_.Right - 1, bottom = popup_.Bottom - 1;
    const std::array<std::array<double, 2>, 4> corners
        = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    const double sx = start_.X, sy = start_.Y, px = pointer.X, py = pointer.Y;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        const double d1 = Side(sx, sy, a[0], a[1], px, py);
        const double d2 = Side(a[0], a[1], b[0], b[1], px, py);
        const double d3 = Side(b[0], b[1], sx, sy, px, py);
        const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNegative && hasPositive))
            return true;
    }
    return false;
}
