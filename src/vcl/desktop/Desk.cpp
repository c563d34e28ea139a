#include "vcl/desktop/Desk.h"
#include "vcl/desktop/X11.h"
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace Desk {

namespace {
    // How far the point lies outside the rectangle, squared (0 inside it).
    long long DistanceSquared(const QRect& rect, const QPoint& point)
    {
        const long long dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
        const long long dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
        return dx * dx + dy * dy;
    }

    // One direction of KeepInside: start and length of the window, start and length of the area.
    int KeptStart(int start, int length, int areaStart, int areaLength)
    {
        if (start < areaStart)
            return areaStart;
        if (start + length > areaStart + areaLength)
            return areaStart + areaLength - length;
        return start;
    }
} // namespace

bool IsOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool HasWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return X11::WindowManagerCheck() != 0;
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QRect PrimaryWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect WorkAreaAt(const QPoint& point)
{
    const QScreen* nearest = QGuiApplication::primaryScreen();
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const long long distance = DistanceSquared(screen->geometry(), point);
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

QRect KeepInside(const QRect& window, const QRect& area)
{
    return {KeptStart(window.x(), window.width(), area.x(), area.width()),
        KeptStart(window.y(), window.height(), area.y(), area.height()), window.width(),
        window.height()};
}

} // namespace Desk
