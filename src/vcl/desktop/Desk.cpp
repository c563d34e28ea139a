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

    // The screen's own rectangle in the X server's pixels, which are Qt's under a scale factor
    // of 1; Qt keeps each screen's top left corner where the server has it.
    QRect NativeGeometry(const QScreen* screen)
    {
        const QRect geometry = screen->geometry();
        return {geometry.topLeft(), geometry.size() * screen->devicePixelRatio()};
    }

    QRect FromNative(const QRect& native, const QScreen* screen)
    {
        const QPoint origin = screen->geometry().topLeft();
        const qreal ratio = screen->devicePixelRatio();
        return {origin + (native.topLeft() - origin) / ratio, native.size() / ratio};
    }

    // The monitor less what the window manager names taken, or else less the strips that the
    // docks and panels along its edges keep free. Qt's own answer is made from one work area
    // for the whole desk, which is not any one monitor's, so on X11 the layer reads it itself.
    QRect WorkAreaOf(const QScreen* screen)
    {
        if (!X11::Connection())
            return screen->availableGeometry();
        const QRect monitor = NativeGeometry(screen);
        for (const QRect& named : X11::MonitorWorkAreas())
            if (monitor.contains(named))
                return FromNative(named, screen);
        QRect area = monitor;
        for (const X11::Strut& strut : X11::Struts()) {
            if (!strut.area.intersects(monitor))
                continue;
            switch (strut.edge) {
            case Qt::LeftEdge:
                area.setLeft(std::max(area.left(), strut.area.right() + 1));
                break;
            case Qt::RightEdge:
                area.setRight(std::min(area.right(), strut.area.left() - 1));
                break;
            case Qt::TopEdge:
                area.setTop(std::max(area.top(), strut.area.bottom() + 1));
                break;
            case Qt::BottomEdge:
                area.setBottom(std::min(area.bottom(), strut.area.top() - 1));
                break;
            }
        }
        return FromNative(area, screen);
    }

    const QScreen* ScreenAt(const QPoint& point)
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
        return nearest;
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
    return screen ? WorkAreaOf(screen) : QRect();
}

QRect MonitorAt(const QPoint& point)
{
    const QScreen* screen = ScreenAt(point);
    return screen ? screen->geometry() : QRect();
}

QRect WorkAreaAt(const QPoint& point)
{
    const QScreen* screen = ScreenAt(point);
    return screen ? WorkAreaOf(screen) : QRect();
}

QRect KeepInside(const QRect& window, const QRect& area)
{
    return {KeptStart(window.x(), window.width(), area.x(), area.width()),
        KeptStart(window.y(), window.height(), area.y(), area.height()), window.width(),
        window.height()};
}

} // namespace Desk
