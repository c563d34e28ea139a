#include "desktop/FakeWindowManager.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace DesktopTesting {

FakeWindowManager::FakeWindowManager(Behaviour behaviour)
    : behaviour_(behaviour),
      connection_(xcb_connect(nullptr, nullptr)),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root),
      check_(xcb_generate_id(connection_)),
      silentUntil_(Clock::now() + behaviour.silentFor)
{
    // An input-only 1x1 window whose id is written on both itself and the root, which is how a
    // client finds that a manager is running.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check_, root_, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    for (const xcb_window_t window : {root_, check_})
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window,
            Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1, &check_);
    // Requests for a frame come as events on the root window; taking windows means having
    // their mapping and configuring redirected here.
    uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Only with redirection does the server pass map and configure requests here instead of
    // carrying them out; without it this manager only watches.
    if (behaviour_.takesWindows)
        events |= XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
    thread_ = std::thread([this] { Serve(); });
}

FakeWindowManager::~FakeWindowManager()
{
    // The thread must end before the connection it polls on is closed.
    stop_ = true;
    thread_.join();
    xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTING_WM_CHECK"));
    xcb_destroy_window(connection_, check_);
    xcb_disconnect(connection_);
}

xcb_atom_t FakeWindowManager::Atom(const char* name)
{
    // Each call waits for the server's reply; a failed request yields XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    free(reply);
    return atom;
}

void FakeWindowManager::Serve()
{
    while (!stop_) {
        // Pending events are drained before any due action runs, so a burst of requests is all
        // recorded first.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            Handle(event);
            free(event);
            continue;
        }
        RunDue();
        xcb_flush(connection_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FakeWindowManager::Handle(const xcb_generic_event_t* event)
{
    // Masking off the high bit also takes in events that a client sent with SendEvent, such as the
    // frame extents request.
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type != Atom("_NET_REQUEST_FRAME_EXTENTS"))
            break;
        ++frameRequests_;
        // Until the silent time has passed, frame extents requests are counted but go unanswered.
        if (behaviour_.named && Clock::now() >= silentUntil_)
            WriteFrame(message->window, *behaviour_.named);
        break;
    }
    case XCB_MAP_REQUEST: {
        const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(event)->window;
        if (behaviour_.replayed)
            Replay(window, *behaviour_.replayed);
        // A window is taken no sooner than the end of the silent time, nor sooner than takeDelay
        // from now; meanwhile it is marked as waiting so that its configure requests are dropped.
        const Clock::time_point taken = std::max(silentUntil_, Clock::now() + behaviour_.takeDelay);
        if (Clock::now() < taken) {
            waiting_.insert(window);
            due_.emplace(taken, [this, window] { Map(window); });
        } else {
            Map(window);
        }
        break;
    }
    case XCB_CONFIGURE_REQUEST:
        Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
        break;
    case XCB_UNMAP_NOTIFY: {
        // It lets go of a window that its client hid, as every window manager does.
        const xcb_window_t window
            = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
        // Only a window this manager mapped is in nextConfigure_, so erasing it tells whether
        // WM_STATE is ours to remove.
        if (nextConfigure_.erase(window))
            xcb_delete_property(connection_, window, Atom("WM_STATE"));
        break;
    }
    default: // errors about windows gone meanwhile, and what it does not take part in
        break;
    }
}

void FakeWindowManager::Map(xcb_window_t window)
{
    waiting_.erase(window);
    if (behaviour_.replayed)
        Replay(window, *behaviour_.replayed);
    xcb_map_window(connection_, window);
    const uint32_t normalState[] = {1, XCB_NONE};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom("WM_STATE"),
        Atom("WM_STATE"), 32, 2, normalState);
    // Marks the window as mapped: from now on its configure requests are queued rather than
    // applied at once.
    nextConfigure_[window] = Clock::now();
    // A window with a title gets the frame drawn; the program's untitled stand-ins the one named.
    xcb_get_property_reply_t* title = xcb_get_property_reply(connection_,
        xcb_get_property(connection_, 0, window, Atom("_NET_WM_NAME"), XCB_ATOM_ANY, 0, 1),
        nullptr);
    // Only the first 32-bit unit of the title is fetched; any nonzero length counts as titled.
    const bool titled = title && xcb_get_property_value_length(title) > 0;
    free(title);
    if (!titled) {
        // untitledStates_ is read by InitialStatesOfUntitled on the test's thread.
        const std::lock_guard lock(mutex_);
        untitledStates_.push_back(InitialState(window));
    }
    const QMargins frame = titled ? behaviour_.drawn : behaviour_.named.value_or(QMargins());
    due_.emplace(
        Clock::now() + behaviour_.frameDelay, [this, window, frame] { WriteFrame(window, frame); });
}

void FakeWindowManager::Replay(xcb_window_t window, const QRect& geometry)
{
    // A window manager tells a client of its place by a configure notification of its own.
    xcb_configure_notify_event_t notify {};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = int16_t(geometry.x());
    notify.y = int16_t(geometry.y());
    notify.width = uint16_t(geometry.width());
    notify.height = uint16_t(geometry.height());
    // Sent to the window itself with no propagation; the coordinates are cut to the 16 bits the
    // event holds.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&notify));
}

uint32_t FakeWindowManager::InitialState(xcb_window_t window)
{
    // The window system's hints (ICCCM): flags, input, then the initial state if the flags'
    // second bit says it is given; a window that gives none starts normal.
    constexpr uint32_t StateHint = 2, NormalState = 1;
    xcb_get_property_reply_t* hints = xcb_get_property_reply(connection_,
        xcb_get_property(connection_, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9),
        nullptr);
    uint32_t state = NormalState;
    // Three 32-bit fields are needed to reach the initial state; with flags holding bit 2,
    // fields[2] is returned as it stands, otherwise the state stays normal.
    if (hints && xcb_get_property_value_length(hints) >= int(3 * sizeof(uint32_t))) {
        const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(hints));
        if (fields[0] & StateHint)
            state = fields[2];
    }
    free(hints);
    return state;
}

std::vector<uint32_t> FakeWindowManager::InitialStatesOfUntitled() const
{
    const std::lock_guard lock(mutex_);
    return untitledStates_;
}

void FakeWindowManager::Configure(const xcb_configure_request_event_t& request)
{
    // What a window asks while it waits to be taken is dropped.
    if (behaviour_.takeDelay.count() && waiting_.count(request.window))
        return;
    const uint16_t mask = request.value_mask
        & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
            | XCB_CONFIG_WINDOW_HEIGHT);
    // xcb_configure_window expects the values in ascending bit order: x, y, width, height.
    // Stacking and border changes are left out of the mask.
    std::vector<uint32_t> values; // in the order of the mask's bits
    for (const auto& [bit, value] : {std::pair {XCB_CONFIG_WINDOW_X, uint32_t(request.x)},
             std::pair {XCB_CONFIG_WINDOW_Y, uint32_t(request.y)},
             std::pair {XCB_CONFIG_WINDOW_WIDTH, uint32_t(request.width)},
             std::pair {XCB_CONFIG_WINDOW_HEIGHT, uint32_t(request.height)}})
        if (mask & bit)
            values.push_back(value);
    // The values are copied into the action, so they outlive the request when applied later.
    auto apply = [this, window = request.window, mask, values] {
        xcb_configure_window(connection_, window, mask, values.data());
    };
    // A window not yet mapped is configured at once, as window managers do.
    const auto mapped = nextConfigure_.find(request.window);
    if (mapped == nextConfigure_.end()) {
        apply();
        return;
    }
    // Requests for one window are spaced one delay apart, in order: with a 50 ms delay, two
    // requests at once are applied at 50 ms and 100 ms.
    mapped->second = std::max(mapped->second, Clock::now()) + behaviour_.configureDelay;
    due_.emplace(mapped->second, apply);
}

void FakeWindowManager::WriteFrame(xcb_window_t window, const QMargins& frame)
{
    // Written in the order the frame extents property is read: left, right, top, bottom.
    const uint32_t extents[] = {uint32_t(frame.left()), uint32_t(frame.right()),
        uint32_t(frame.top()), uint32_t(frame.bottom())};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom("_NET_FRAME_EXTENTS"),
        XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_flush(connection_);
}

void FakeWindowManager::RunDue()
{
    while (!due_.empty() && due_.begin()->first <= Clock::now()) {
        // The action is taken out before it runs because it may add to due_; Map with a zero
        // frameDelay adds a frame write that is already due, and this loop runs it on the same
        // pass.
        const std::function<void()> action = due_.begin()->second;
        due_.erase(due_.begin());
        action();
    }
}

} // namespace DesktopTesting
