#include "vcl/desktop/X11.h"
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QSize>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace X11 {

namespace {
    struct FreeReply
    {
        void operator()(void* reply) const { free(reply); }
    };
    template<class T> using Reply = std::unique_ptr<T, FreeReply>;

    // Asks for a window's property without waiting for it: several asked together cost the
    // time of one round trip to the window system.
    xcb_get_property_cookie_t AskValues(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        return xcb_get_property(Connection(), 0, window, Atom(name), type, 0, 1024);
    }

    // The 32-bit values of the property asked for (at most 1024), none when the window has no
    // such property.
    std::vector<uint32_t> ValuesOf(xcb_get_property_cookie_t asked, xcb_atom_t type)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(Connection(), asked, nullptr));
        if (!reply || reply->format != 32 || reply->type != type)
            return {};
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(uint32_t)};
    }

    // The 32-bit values of a window's property of that type (at most 1024), none when it has
    // no such property.
    std::vector<uint32_t> WindowValues(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        return ValuesOf(AskValues(window, name, type), type);
    }

    // The first of a property's values, if it has any.
    std::optional<uint32_t> FirstOf(const std::vector<uint32_t>& values)
    {
        if (values.empty())
            return std::nullopt;
        return values.front();
    }

    // The first 32-bit value of a window's property, if it has one of that type.
    std::optional<uint32_t> WindowProperty(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        return FirstOf(WindowValues(window, name, type));
    }

    // What a dock or panel keeps free along the root window's edges, from its
    // _NET_WM_STRUT_PARTIAL (the widths at the left, right, top and bottom, then for each of
    // them the first and last pixel it runs along), or else its older whole-edge _NET_WM_STRUT.
    std::vector<Strut> StrutsOf(
        std::vector<uint32_t> v, const std::vector<uint32_t>& whole, const QSize& root)
    {
        if (v.size() != 12) {
            v = whole;
            if (v.size() != 4)
                return {};
            const uint32_t w = root.width() - 1, h = root.height() - 1;
            v.insert(v.end(), {0, h, 0, h, 0, w, 0, w});
        }
        // Each edge's strip, within the root window; an empty one reserves nothing.
        const auto strip = [&root](int x, int y, long long width, long long height) {
            return QRect(x, y, static_cast<int>(width), static_cast<int>(height))
                .intersected(QRect(QPoint(0, 0), root));
        };
        const auto run = [](uint32_t first, uint32_t last) { return last + 1LL - first; };
        const std::vector<Strut> all = {
            {Qt::LeftEdge, strip(0, static_cast<int>(v[4]), v[0], run(v[4], v[5]))},
            {Qt::RightEdge,
                strip(root.width() - static_cast<int>(v[1]), static_cast<int>(v[6]), v[1],
                    run(v[6], v[7]))},
            {Qt::TopEdge, strip(static_cast<int>(v[8]), 0, run(v[8], v[9]), v[2])},
            {Qt::BottomEdge,
                strip(static_cast<int>(v[10]), root.height() - static_cast<int>(v[3]),
                    run(v[10], v[11]), v[3])},
        };
        std::vector<Strut> reserved;
        std::copy_if(all.begin(), all.end(), std::back_inserter(reserved),
            [](const Strut& strut) { return !strut.area.isEmpty(); });
        return reserved;
    }

    // From the window system's hints (ICCCM): the hints' field that says the initial state,
    // and the state of a window that starts iconified.
    constexpr uint32_t StateHint = 2;
    constexpr uint32_t WithdrawnState = 0;
    constexpr uint32_t NormalState = 1;
    constexpr uint32_t IconicState = 3;
    // The desktop number of a window that shows on every virtual desktop.
    constexpr uint32_t AllDesktops = 0xFFFFFFFF;

    void CopyProperty(xcb_window_t from, xcb_window_t to, const char* name)
    {
        xcb_connection_t* connection = Connection();
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, from, Atom(name), XCB_ATOM_ANY, 0, 1024), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, to, Atom(name), reply->type,
            reply->format, xcb_get_property_value_length(reply.get()) / (reply->format / 8),
            xcb_get_property_value(reply.get()));
    }

    // The atoms the layer reads and writes, all asked for at once: one round trip for them all
    // instead of one each, at moments when a window waits for the layer.
    void InternLayerAtoms(xcb_connection_t* connection, std::map<std::string, xcb_atom_t>& known)
    {
        static constexpr const char* LayerAtoms[]
            = {"WM_CLASS", "WM_NORMAL_HINTS", "WM_STATE", "_GTK_WORKAREAS_D0", "_MOTIF_WM_HINTS",
                "_NET_CLIENT_LIST", "_NET_CURRENT_DESKTOP", "_NET_FRAME_EXTENTS",
                "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_DESKTOP",
                "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_SKIP_TASKBAR",
                "_NET_WM_STRUT", "_NET_WM_STRUT_PARTIAL", "_NET_WM_WINDOW_TYPE"};
        std::vector<xcb_intern_atom_cookie_t> asked;
        asked.reserve(std::size(LayerAtoms));
        for (const char* name : LayerAtoms)
            asked.push_back(xcb_intern_atom(connection, 0, std::strlen(name), name));
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, asked[i], nullptr));
            if (reply)
                known.emplace(LayerAtoms[i], reply->atom);
        }
    }

    // How long to wait between two looks at what the window manager has done: short, as a
    // window waits for it, and each look is one small round trip.
    constexpr auto LookInterval = std::chrono::microseconds(250);

    // Before the window manager takes a window, what it writes on it may be an estimate.
    std::optional<QMargins> AwaitFrame(xcb_window_t window, int waitMs, bool drawn)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        do {
            std::optional<QMargins> frame = FrameExtents(window);
            if (frame && (!drawn || Managed(window)))
                return frame;
            std::this_thread::sleep_for(LookInterval);
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }
} // namespace

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

xcb_atom_t Atom(const char* name)
{
    static std::map<std::string, xcb_atom_t> known;
    xcb_connection_t* connection = Connection();
    if (known.empty() && connection)
        InternLayerAtoms(connection, known);
    if (const auto it = known.find(name); it != known.end())
        return it->second;
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    if (reply)
        known.emplace(name, atom);
    return atom;
}

xcb_window_t WindowManagerCheck()
{
    if (!Connection())
        return 0;
    static std::optional<xcb_window_t> known;
    // Showing one window asks a dozen times, each two round trips while the window manager is
    // busy: a manager found serves until the program next handles events, which is the earliest
    // it could act on its going anyway.
    static QPointer<QAbstractEventDispatcher> forgetting;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        dispatcher != forgetting) {
        forgetting = dispatcher;
        known.reset();
        if (dispatcher)
            QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { known.reset(); });
    }
    if (known)
        return *known;
    // A manager that has gone leaves its name on the root window; its window then no longer
    // names itself.
    const auto check = WindowProperty(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    const bool named
        = check && WindowProperty(*check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
    if (!named)
        return 0; // looked up each time: one that starts is taken up at once
    if (forgetting)
        known = *check;
    return *check;
}

bool Managed(xcb_window_t window)
{
    const uint32_t state
        = WindowProperty(window, "WM_STATE", Atom("WM_STATE")).value_or(WithdrawnState);
    return state == NormalState || state == IconicState;
}

void AwaitRelease(xcb_window_t window, int waitMs)
{
    const auto held = [window] {
        xcb_connection_t* connection = Connection();
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        return Managed(window) || (tree && tree->parent != tree->root);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (held() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(LookInterval);
}

void Configure(xcb_window_t window, const QRect& client)
{
    const uint32_t values[] = {uint32_t(client.x()), uint32_t(client.y()), uint32_t(client.width()),
        uint32_t(client.height())};
    xcb_configure_window(Connection(), window,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
            | XCB_CONFIG_WINDOW_HEIGHT,
        values);
    xcb_flush(Connection());
}

std::optional<QMargins> FrameExtents(xcb_window_t window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return std::nullopt;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4 * sizeof(uint32_t))
        return std::nullopt;
    uint32_t extents[4] = {}; // left, right, top, bottom
    std::memcpy(extents, xcb_get_property_value(reply.get()), sizeof extents);
    for (const uint32_t extent : extents)
        if (extent > 1000) // no frame is that wide; a broken manager wrote it
            return std::nullopt;
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
        static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

void AskFrameExtents(xcb_window_t window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    // The answer is known by its arrival, so an earlier one must not stand in for it.
    xcb_delete_property(connection, window, Atom("_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, Root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::optional<QMargins> AwaitFrameExtents(xcb_window_t window, int waitMs)
{
    return AwaitFrame(window, waitMs, false);
}

std::optional<QMargins> RequestFrameExtents(xcb_window_t window, int waitMs)
{
    AskFrameExtents(window);
    return AwaitFrameExtents(window, waitMs);
}

std::vector<QRect> MonitorWorkAreas()
{
    if (!Connection())
        return {};
    const uint32_t desktop
        = WindowProperty(Root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL).value_or(0);
    const std::string name = "_GTK_WORKAREAS_D" + std::to_string(desktop);
    const std::vector<uint32_t> values = WindowValues(Root(), name.c_str(), XCB_ATOM_CARDINAL);
    std::vector<QRect> areas;
    for (std::size_t i = 0; i + 4 <= values.size(); i += 4)
        areas.emplace_back(static_cast<int>(values[i]), static_cast<int>(values[i + 1]),
            static_cast<int>(values[i + 2]), static_cast<int>(values[i + 3]));
    return areas;
}

std::vector<Strut> Struts()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const QSize root(screen->width_in_pixels, screen->height_in_pixels);
    const auto desktopAsked = AskValues(Root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    const auto clientsAsked = AskValues(Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    const uint32_t desktop = FirstOf(ValuesOf(desktopAsked, XCB_ATOM_CARDINAL)).value_or(0);
    // Every client's properties asked at once, then their answers read in turn.
    struct Asked
    {
        xcb_get_property_cookie_t on, partial, whole;
    };
    const std::vector<uint32_t> clients = ValuesOf(clientsAsked, XCB_ATOM_WINDOW);
    std::vector<Asked> asked;
    asked.reserve(clients.size());
    for (const uint32_t client : clients)
        asked.push_back({AskValues(client, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL),
            AskValues(client, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL),
            AskValues(client, "_NET_WM_STRUT", XCB_ATOM_CARDINAL)});
    std::vector<Strut> struts;
    for (const Asked& client : asked) {
        const uint32_t on = FirstOf(ValuesOf(client.on, XCB_ATOM_CARDINAL)).value_or(AllDesktops);
        const std::vector<uint32_t> partial = ValuesOf(client.partial, XCB_ATOM_CARDINAL);
        const std::vector<uint32_t> whole = ValuesOf(client.whole, XCB_ATOM_CARDINAL);
        // A panel of another virtual desktop keeps nothing free on this one.
        if (on != AllDesktops && on != desktop)
            continue;
        const std::vector<Strut> reserved = StrutsOf(partial, whole, root);
        struts.insert(struts.end(), reserved.begin(), reserved.end());
    }
    return struts;
}

void AddStatesBeforeMapping(xcb_window_t window, std::initializer_list<const char*> names)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    std::vector<xcb_atom_t> states;
    if (reply && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const char* name : names)
        if (std::find(states.begin(), states.end(), Atom(name)) == states.end())
            states.push_back(Atom(name));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_STATE"),
        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

xcb_window_t MapStandIn(xcb_window_t window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return 0;
    const xcb_window_t standIn = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, standIn, Root(), 0, 0, 64, 64, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // What decides the frame: the kind of window, its decorations, its size limits, its class.
    for (const char* name :
        {"_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS", "WM_CLASS"})
        CopyProperty(window, standIn, name);
    // Out of sight: iconified from the start, and on no task bar or pager.
    const uint32_t hints[9] = {StateHint, 0, IconicState};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, standIn, XCB_ATOM_WM_HINTS,
        XCB_ATOM_WM_HINTS, 32, 9, hints);
    AddStatesBeforeMapping(standIn, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_map_window(connection, standIn);
    xcb_flush(connection);
    return standIn;
}

std::optional<QMargins> FrameOfStandIn(xcb_window_t standIn, int waitMs)
{
    if (!Connection() || !standIn)
        return std::nullopt;
    const std::optional<QMargins> frame = AwaitFrame(standIn, waitMs, true);
    DropStandIn(standIn);
    return frame;
}

void DropStandIn(xcb_window_t standIn)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !standIn)
        return;
    xcb_destroy_window(connection, standIn);
    xcb_flush(connection);
}

} // namespace X11
