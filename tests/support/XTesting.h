#pragma once
// Helpers for tests that run on a real X server (Xvfb, or Xorg cut into several monitors) and
// act as a person would, through the XTEST extension (xdotool), and read the screen.

#include <QImage>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>

class TControl;
class TWinControl;

namespace XTesting {

// Runs xdotool with arguments; returns its standard output (trimmed). Fails the test when
// xdotool fails.
QString Xdotool(const QStringList& arguments, int timeoutMs = 10000);
// True while a visible window of that exact title exists.
bool WindowShown(const QString& title);
// The X window id of the first visible window of that exact title, waiting a while for one to
// show; empty (and a failed expectation) when none does.
QString WindowId(const QString& title);
// A window's place and size on the screen, as the X server has them.
struct WindowGeometry
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};
void PrintTo(const WindowGeometry& geometry, std::ostream* out);
// A control's place and size as the program holds them (a form's: its outer rectangle).
WindowGeometry BoundsOf(const TControl* control);
// The X window of a windowed control (a form's: its client window).
QString WindowOf(const TWinControl* control);
// The client area, without the window manager's frame.
WindowGeometry GeometryOf(const QString& windowId);
// The frame the window manager says it drew around the client area (_NET_FRAME_EXTENTS);
// none on a bare server.
QMargins FrameExtentsOf(const QString& windowId);
// The whole window as a person sees it: the client area grown by that frame.
WindowGeometry FrameOf(const QString& windowId);
// The frame once the window manager has taken the window into a frame of its own and left
// it alone for a moment (at once on a bare server).
WindowGeometry SettledFrameOf(const QString& windowId);
// Whether a window manager names itself on the screen (EWMH's check window).
bool WindowManagerRuns();
// Maps a plain window of the test's own and waits until the window manager has framed it, then
// destroys it again: whether a window manager that has named itself has also come up.
bool FramesANewWindow(int timeoutMs);
// The windows the window manager manages, of every program, the lowest first.
QStringList StackingOrder();
// The window the window manager has made the active one (_NET_ACTIVE_WINDOW); empty when it
// names none.
QString ActiveWindow();
// The window that keys typed now go to (the X server's input focus); empty when none has it.
QString InputFocus();
// Whether the window manager stacks one window above the other.
bool StackedAbove(const QString& upper, const QString& lower);
// Whether the window and its ancestors are mapped, so that it can be seen.
bool Viewable(const QString& windowId);
// Maximises or restores a window as its title bar's button does (_NET_WM_STATE).
void SetMaximised(const QString& windowId, bool maximised);
// The 32-bit items of a window's property, of whatever type; none when it is not set.
std::vector<uint32_t> PropertyOf(const QString& windowId, const char* property);
// The names of the atoms a window's property lists, such as the window's types
// (_NET_WM_WINDOW_TYPE) or the actions the window manager offers (_NET_WM_ALLOWED_ACTIONS).
QStringList AtomsOf(const QString& windowId, const char* property);
// Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW).
void CloseWindow(const QString& windowId);
// Moves the real pointer there; Click then presses and releases the left button.
void MoveMouse(int x, int y);
void Click(int x, int y);
// The whole screen as a person sees it.
QImage GrabScreen();

// A monitor as the X server has it (a RandR monitor), of which Qt makes a screen.
struct Monitor
{
    QString name;
    WindowGeometry geometry;
    bool primary = false;
};
// The server's monitors, in its order (xrandr --listactivemonitors).
std::vector<Monitor> Monitors();

// A panel along one edge of a monitor, as a desktop's task bar is: a dock window
// (_NET_WM_WINDOW_TYPE_DOCK) that reserves its strip (_NET_WM_STRUT_PARTIAL), which the window
// manager then takes out of the work area. Mapped when made and destroyed with the object;
// under a window manager both wait until it has taken the dock or let it go, and the work
// areas it publishes (_NET_WORKAREA, _GTK_WORKAREAS_D0) stand still.
class Dock
{
public:
    enum class Edge { Left, Top, Right, Bottom };
    Dock(const WindowGeometry& monitor, Edge edge, int thickness);
    ~Dock();
    Dock(const Dock&) = delete;
    Dock& operator=(const Dock&) = delete;

    // The strip the dock covers.
    const WindowGeometry& Strip() const { return strip_; }
    // The monitor less that strip: its work area when no other panel stands on it.
    const WindowGeometry& WorkArea() const { return workArea_; }
    QString Id() const { return QString::number(window_); }

private:
    uint32_t window_ = 0;
    WindowGeometry strip_;
    WindowGeometry workArea_;
};

// Runs the event loop for the given time, so that the idle work runs as in the program.
void Wait(int milliseconds);
// Waits (handling events) until condition holds or the time is up; returns whether it held.
template<class Condition> bool WaitFor(Condition condition, int timeoutMs = 5000);

} // namespace XTesting

#include "support/XTesting.inl"
