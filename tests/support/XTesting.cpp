/*
 * Talks to the X server in two ways: through xdotool and xrandr child processes, and directly over
 * Qt's own xcb connection to read EWMH properties and geometry and to create probe and dock
 * windows. Most checks are polls: WaitFor takes a predicate, and the settling loops want four
 * equal readings 50 ms apart within five seconds. Window ids travel as decimal strings and are
 * turned back with toUInt at each xcb call.
 */
#include "support/XTesting.h"
#include "vcl/WinControl.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

namespace XTesting {

// It returns the trimmed standard output. A timeout or a nonzero exit adds a non-fatal failure
// naming the command, yet what was read is still returned.
QString Xdotool(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(finished) << "xdotool " << arguments.join(' ').toStdString() << " timed out";
    EXPECT_EQ(process.exitCode(), 0) << "xdotool " << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

namespace {
    // The first shown window of that title, or nothing. xdotool's search fails outright when a
    // window it walks past goes away meanwhile (a window the program has just closed), so a
    // failed search only says that nothing was found this time.
    QString SearchShown(const QString& title)
    {
        QProcess process;
        // The escaped title is anchored with ^ and $, so it matches whole and literally: "Save"
        // does not find "Save As".
        process.start(QStringLiteral("xdotool"),
            {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"});
        process.waitForFinished(10000);
        if (process.exitCode() != 0)
            return {};
        // xdotool prints one id per line. Only the first is taken, and value(0) gives an empty
        // string when nothing was printed.
        return QString::fromLocal8Bit(process.readAllStandardOutput())
            .trimmed()
            .split('\n')
            .value(0);
    }
} // namespace

bool WindowShown(const QString& title)
{
    return !SearchShown(title).isEmpty();
}

QString WindowId(const QString& title)
{
    QString id;
    // The assignment inside the predicate keeps the id from the poll that succeeded. The result is
    // empty when WaitFor gives up.
    EXPECT_TRUE(WaitFor([&] { return !(id = SearchShown(title)).isEmpty(); }))
        << "no shown window titled " << title.toStdString();
    return id;
}

namespace {
    xcb_connection_t* Connection()
    {
        // The interface is null on any platform other than xcb, and a non-fatal failure is then
        // recorded.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        EXPECT_NE(x11, nullptr) << "needs the X11 platform";
        return x11 ? x11->connection() : nullptr;
    }

    xcb_window_t Root()
    {
        return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
    }

    xcb_atom_t AtomNamed(const char* name)
    {
        // only_if_exists is 0, so an unknown name is created rather than answered with NONE. NONE
        // comes back only when the reply fails.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        free(reply);
        return value;
    }

    QString NameOfAtom(xcb_atom_t atom)
    {
        xcb_get_atom_name_reply_t* reply
            = xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr);
        QString name;
        if (reply)
            name = QString::fromLatin1(
                xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        free(reply);
        return name;
    }

    // The 32-bit items of a window's property, of whatever type; none when it is not set.
    std::vector<uint32_t> PropertyItems(xcb_window_t window, const char* name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(Connection(),
            xcb_get_property(Connection(), 0, window, AtomNamed(name), XCB_ATOM_ANY, 0, 4096),
            nullptr);
        std::vector<uint32_t> items;
        // Only format-32 properties are read. An 8- or 16-bit property, or an unset one (format
        // 0), yields an empty vector. The value length is in bytes, hence the division by 4.
        if (reply && reply->format == 32) {
            const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            items.assign(first, first + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return items;
    }

    void SetProperty(
        xcb_window_t window, const char* name, xcb_atom_t type, const std::vector<uint32_t>& items)
    {
        // REPLACE overwrites any earlier value. There is no flush here, so the caller flushes
        // afterwards.
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window, AtomNamed(name), type, 32,
            static_cast<uint32_t>(items.size()), items.data());
    }

    QRect ToRect(const WindowGeometry& geometry)
    {
        return {geometry.x, geometry.y, geometry.width, geometry.height};
    }

    WindowGeometry ToGeometry(const QRect& rect)
    {
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }

    bool ClientListed(xcb_window_t window)
    {
        // _NET_CLIENT_LIST holds the windows the manager manages now, so being listed means the
        // manager has taken the window.
        const std::vector<uint32_t> clients = PropertyItems(Root(), "_NET_CLIENT_LIST");
        return std::find(clients.begin(), clients.end(), window) != clients.end();
    }

    // Waits until the work areas that the window manager publishes stand still for a few
    // readings in a row. Whether they change with a panel at all differs between window
    // managers: xfwm4 leaves the desktop's alone for a panel on a monitor other than the
    // primary one.
    void SettleWorkAreas()
    {
        const auto read = [] {
            // Both lists are joined, so a change in either one resets the count.
            std::vector<uint32_t> areas = PropertyItems(Root(), "_NET_WORKAREA");
            const std::vector<uint32_t> perMonitor = PropertyItems(Root(), "_GTK_WORKAREAS_D0");
            areas.insert(areas.end(), perMonitor.begin(), perMonitor.end());
            return areas;
        };
        std::vector<uint32_t> last = read();
        QElapsedTimer timer;
        timer.start();
        // A change restarts the count. After five seconds it returns quietly, whatever the last
        // reading was.
        for (int unchanged = 0; unchanged < 4 && timer.elapsed() < 5000;) {
            Wait(50);
            const std::vector<uint32_t> now = read();
            unchanged = now == last ? unchanged + 1 : 0;
            last = now;
        }
    }

    void SendToRoot(xcb_window_t window, const char* type, std::initializer_list<uint32_t> data)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = AtomNamed(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        // The message goes to the root with the substructure redirect and notify masks, the route
        // EWMH gives for client requests to the window manager.
        xcb_send_event(Connection(), 0, Root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
        xcb_flush(Connection());
    }
} // namespace

void PrintTo(const WindowGeometry& geometry, std::ostream* out)
{
    *out << geometry.width << " x " << geometry.height << " at (" << geometry.x << ", "
         << geometry.y << ")";
}

WindowGeometry BoundsOf(const TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

QString WindowOf(const TWinControl* control)
{
    // winId makes a native window for the view if it has none yet.
    return QString::number(control->View()->winId());
}

WindowGeometry GeometryOf(const QString& windowId)
{
    const xcb_window_t window = windowId.toUInt();
    xcb_get_geometry_reply_t* size
        = xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        Connection(), xcb_translate_coordinates(Connection(), window, Root(), 0, 0), nullptr);
    WindowGeometry geometry;
    if (size && place)
        geometry = {place->dst_x, place->dst_y, size->width, size->height};
    free(size);
    free(place);
    return geometry;
}

QMargins FrameExtentsOf(const QString& windowId)
{
    const std::vector<uint32_t> extents = PropertyItems(windowId.toUInt(), "_NET_FRAME_EXTENTS");
    // Any other count, an unset property included, gives zero margins, and FrameOf then returns
    // the client area itself.
    if (extents.size() != 4)
        return {};
    // _NET_FRAME_EXTENTS is ordered left, right, top, bottom, while QMargins takes left, top,
    // right, bottom, hence the indices 0, 2, 1, 3.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
        static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

WindowGeometry FrameOf(const QString& windowId)
{
    const WindowGeometry client = GeometryOf(windowId);
    const QMargins frame = FrameExtentsOf(windowId);
    // A client at (100, 80), 400 x 300, with extents 2, 2, 24, 2 gives a frame at (98, 56), 404 x
    // 326.
    return {client.x - frame.left(), client.y - frame.top(),
        client.width + frame.left() + frame.right(), client.height + frame.top() + frame.bottom()};
}

WindowGeometry SettledFrameOf(const QString& windowId)
{
    // A window manager takes a window by making it the child of a frame window of its own.
    const auto framed = [&] {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
            Connection(), xcb_query_tree(Connection(), windowId.toUInt()), nullptr);
        // A window whose parent is still the root has not been taken, and a failed query counts as
        // not framed.
        const bool reparented = tree && tree->parent != tree->root;
        free(tree);
        // With no window manager running there is no frame to wait for, so the wait ends at once.
        return reparented || !WindowManagerRuns();
    };
    EXPECT_TRUE(WaitFor(framed)) << "the window manager never took window "
                                 << windowId.toStdString();
    // Then the frame stands still for a few readings in a row.
    WindowGeometry last = FrameOf(windowId);
    QElapsedTimer timer;
    timer.start();
    // This is the same rule as for the work areas: four equal readings, or the last reading after
    // five seconds.
    for (int unchanged = 0; unchanged < 4 && timer.elapsed() < 5000;) {
        Wait(50);
        const WindowGeometry now = FrameOf(windowId);
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
    return last;
}

bool WindowManagerRuns()
{
    const std::vector<uint32_t> check = PropertyItems(Root(), "_NET_SUPPORTING_WM_CHECK");
    // The root names a check window, and that window's own property must name itself. If the named
    // window has gone, the second read comes back empty and the test fails.
    return !check.empty() && PropertyItems(check[0], "_NET_SUPPORTING_WM_CHECK") == check;
}

bool FramesANewWindow(int timeoutMs)
{
    xcb_connection_t* connection = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    // It is a bare 64 x 64 top-level window, destroyed before returning whatever the outcome.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 64, 64, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, probe);
    xcb_flush(connection);
    const QString id = QString::number(probe);
    // In ICCCM's WM_STATE, 0 is withdrawn, 1 normal and 3 iconic.
    constexpr uint32_t Normal = 1; // WM_STATE
    const bool framed = WaitFor(
        [&] {
            const std::vector<uint32_t> state = PropertyItems(probe, "WM_STATE");
            // All three must hold together: the manager has set the state to normal, has published
            // frame extents, and has shown the window.
            return !state.empty() && state[0] == Normal
                && PropertyItems(probe, "_NET_FRAME_EXTENTS").size() == 4 && Viewable(id);
        },
        timeoutMs);
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return framed;
}

QStringList StackingOrder()
{
    QStringList order;
    // The stacking list runs from bottom to top, so a later index means a higher window.
    for (const uint32_t window : PropertyItems(Root(), "_NET_CLIENT_LIST_STACKING"))
        order << QString::number(window);
    return order;
}

QString ActiveWindow()
{
    const std::vector<uint32_t> active = PropertyItems(Root(), "_NET_ACTIVE_WINDOW");
    return active.empty() || active[0] == XCB_WINDOW_NONE ? QString() : QString::number(active[0]);
}

QString InputFocus()
{
    xcb_get_input_focus_reply_t* reply
        = xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    // PointerRoot means the focus follows the pointer rather than resting on a window; like None,
    // it gives an empty string.
    return focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT
        ? QString()
        : QString::number(focus);
}

bool StackedAbove(const QString& upper, const QString& lower)
{
    const QStringList order = StackingOrder();
    // A missing lower window makes the result false directly. A missing upper one has index -1,
    // which is never greater.
    return order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

bool Viewable(const QString& windowId)
{
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        Connection(), xcb_get_window_attributes(Connection(), windowId.toUInt()), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

void SetMaximised(const QString& windowId, bool maximised)
{
    // The data are the action (1 adds, 0 removes), the two states to change, and a source
    // indication of 1 for a normal application.
    SendToRoot(windowId.toUInt(), "_NET_WM_STATE",
        {maximised ? 1U : 0U, AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT"),
            AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ"), 1U});
}

std::vector<uint32_t> PropertyOf(const QString& windowId, const char* property)
{
    return PropertyItems(windowId.toUInt(), property);
}

QStringList AtomsOf(const QString& windowId, const char* property)
{
    QStringList names;
    for (const uint32_t atom : PropertyItems(windowId.toUInt(), property))
        names << NameOfAtom(atom);
    return names;
}

void CloseWindow(const QString& windowId)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = windowId.toUInt();
    message.type = AtomNamed("WM_PROTOCOLS");
    // This is the ICCCM close request, sent straight to the client window with no event mask. The
    // client decides whether to close.
    message.data.data32[0] = AtomNamed("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(Connection(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

void MoveMouse(int x, int y)
{
    // xdotool's --sync waits for the pointer to move, which never comes when it is there.
    if (QCursor::pos() == QPoint(x, y))
        return;
    Xdotool({"mousemove", "--sync", QString::number(x), QString::number(y)});
}

void Click(int x, int y)
{
    MoveMouse(x, y);
    Xdotool({"click", "1"});
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

std::vector<Monitor> Monitors()
{
    // " 0: +*DUMMY0 1280/339x1024/271+0+0  DUMMY0": '+' marks a monitor that the server made of
    // an output by itself, '*' the primary one.
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*\d+:\s+\+?(\*?)(\S+)\s+(\d+)/\d+x(\d+)/\d+([+-]\d+)([+-]\d+)\s)"));
    QProcess process;
    process.start(QStringLiteral("xrandr"), {QStringLiteral("--listactivemonitors")});
    const bool finished = process.waitForFinished(10000);
    EXPECT_TRUE(finished && process.exitCode() == 0)
        << "xrandr --listactivemonitors: " << process.readAllStandardError().toStdString();
    std::vector<Monitor> monitors;
    for (const QString& text :
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        // A line that does not match, such as the header line of the list, is skipped.
        if (match.hasMatch())
            monitors.push_back({match.captured(2),
                {match.captured(5).toInt(), match.captured(6).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt()},
                !match.captured(1).isEmpty()});
    }
    EXPECT_FALSE(monitors.empty()) << "xrandr lists no monitor";
    return monitors;
}

Dock::Dock(const WindowGeometry& monitor, Edge edge, int thickness)
{
    const QRect screen = ToRect(monitor);
    const bool horizontal = edge == Edge::Top || edge == Edge::Bottom;
    // A thickness of zero or less, or one that would fill the monitor across the edge, is a
    // failure and returns before any window is made.
    if (screen.isEmpty() || thickness <= 0
        || thickness >= (horizontal ? screen.height() : screen.width())) {
        ADD_FAILURE() << "a dock " << thickness << " px thick does not fit on a monitor of "
                      << monitor.width << " x " << monitor.height;
        return;
    }
    xcb_get_geometry_reply_t* root
        = xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), Root()), nullptr);
    // The root's size spans the whole desk, and struts are measured from its outer edges.
    const QRect desk(0, 0, root ? root->width : 0, root ? root->height : 0);
    free(root);

    // A strut is measured from the edge of the whole screen, so it reserves the band from there
    // to the dock's inner edge, over the dock's length.
    QRect strip, band;
    switch (edge) {
    case Edge::Left:
        strip = QRect(screen.left(), screen.top(), thickness, screen.height());
        // For a left dock 40 px thick on a monitor at x 1280, the strip is x 1280..1319 but the
        // band runs from x 0, so the strut is 1320 wide and would cover the monitor to its left.
        band = QRect(QPoint(desk.left(), strip.top()), strip.bottomRight());
        break;
    case Edge::Top:
        strip = QRect(screen.left(), screen.top(), screen.width(), thickness);
        band = QRect(QPoint(strip.left(), desk.top()), strip.bottomRight());
        break;
    case Edge::Right:
        strip = QRect(screen.right() + 1 - thickness, screen.top(), thickness, screen.height());
        band = QRect(strip.topLeft(), QPoint(desk.right(), strip.bottom()));
        break;
    case Edge::Bottom:
        strip = QRect(screen.left(), screen.bottom() + 1 - thickness, screen.width(), thickness);
        band = QRect(strip.topLeft(), QPoint(strip.right(), desk.bottom()));
        break;
    }
    // Left, right, top, bottom, then where each starts and ends along its edge.
    std::vector<uint32_t> strut(12);
    // Edge counts Left, Top, Right, Bottom, while the strut starts left, right, top, bottom. Top,
    // for example, is 1 in Edge and 2 in the strut.
    static constexpr int side[] = {0, 2, 1, 3}; // of Left, Top, Right, Bottom
    const int index = side[static_cast<int>(edge)];
    strut[index] = horizontal ? band.height() : band.width();
    // There are two slots per side after the four widths: a top dock, index 2, fills 8 and 9 with
    // its x range. QRect's right and bottom are inclusive, like the strut's ends.
    strut[4 + 2 * index] = horizontal ? strip.left() : strip.top();
    strut[5 + 2 * index] = horizontal ? strip.right() : strip.bottom();
    strip_ = ToGeometry(strip);
    workArea_ = ToGeometry(screen.marginsRemoved(
        QMargins(edge == Edge::Left ? thickness : 0, edge == Edge::Top ? thickness : 0,
            edge == Edge::Right ? thickness : 0, edge == Edge::Bottom ? thickness : 0)));
    if (!desk.contains(strip))
        ADD_FAILURE() << "the dock's strip is not on the screen";
    for (const Monitor& other : Monitors())
        if (ToRect(other.geometry) != screen && band.intersects(ToRect(other.geometry)))
            ADD_FAILURE() << "a dock on that edge would reserve part of monitor "
                          << other.name.toStdString()
                          << " too: only an edge on the desk's outline is one monitor's alone";

    xcb_connection_t* connection = Connection();
    const xcb_screen_t* xScreen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window_ = xcb_generate_id(connection);
    const uint32_t background = xScreen->black_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, xScreen->root,
        static_cast<int16_t>(strip.x()), static_cast<int16_t>(strip.y()),
        static_cast<uint16_t>(strip.width()), static_cast<uint16_t>(strip.height()), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, xScreen->root_visual, XCB_CW_BACK_PIXEL, &background);
    static const char title[] = "Test dock";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
        XCB_ATOM_STRING, 8, sizeof title - 1, title);
    SetProperty(
        window_, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {AtomNamed("_NET_WM_WINDOW_TYPE_DOCK")});
    SetProperty(window_, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {0xFFFFFFFFU}); // every desktop
    SetProperty(window_, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, strut);
    xcb_map_window(connection, window_);
    xcb_flush(connection);
    EXPECT_TRUE(WaitFor([this] { return Viewable(Id()); })) << "the dock was never shown";
    // Without a window manager nobody manages the dock or publishes work areas, so only its being
    // shown is awaited.
    if (WindowManagerRuns()) {
        EXPECT_TRUE(WaitFor([this] { return ClientListed(window_); }))
            << "the window manager never took the dock";
        SettleWorkAreas();
    }
}

Dock::~Dock()
{
    if (window_ == 0)
        return;
    xcb_unmap_window(Connection(), window_);
    xcb_destroy_window(Connection(), window_);
    xcb_flush(Connection());
    // It waits until the manager drops the dock and the work areas stop changing, so the next test
    // reads areas without the dock.
    if (WindowManagerRuns()) {
        EXPECT_TRUE(WaitFor([this] { return !ClientListed(window_); }))
            << "the window manager never let the dock go";
        SettleWorkAreas();
    }
}

void Wait(int milliseconds)
{
    // A real event loop, which (unlike QTest::qWait) blocks when idle and so runs the layer's
    // idle work exactly as the program's loop does.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace XTesting
