/*
 * Wraps one xcb connection to the X server. The constructor connects to the display that DISPLAY
 * names, steps to its screen and interns four atoms, which later calls reuse; the destructor
 * disconnects. FindShownWindow walks the root's children by caption, sending all of a level's
 * requests before reading any reply, and looks inside viewable windows with other captions, as
 * window-manager frames are, down to MaxFrameDepth levels. Geometry, Grab, MovePointer and
 * AskToClose then act on a found window or on the root. Every reply passes through Own, so it is
 * freed on every path out.
 */
#include "XScreen.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {
// xcb replies are malloc'ed.
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Ties the malloc'ed reply to free. A null reply, from an error or a closed connection, gives an
// empty owner, and callers test for that.
template<class T> Reply<T> Own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

// Blocks for the reply and copies the value as raw bytes. A failed request or an absent property
// gives an empty string. The callers ask for at most 256 32-bit units, so at most 1024 bytes.
std::string PropertyText(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    auto reply = Own(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
        std::size_t(xcb_get_property_value_length(reply.get())));
}
} // namespace

XScreen::XScreen()
{
    int screenNumber = 0;
    // With a null display name xcb reads DISPLAY and writes the screen it names, so ":0.1" gives
    // 1.
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, so it must still be disconnected
    // before throwing.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The roots iterator starts at screen 0.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    screen_ = screens.data;
    // A name the server cannot intern leaves XCB_ATOM_NONE here, rather than throwing.
    netWmName_ = Atom("_NET_WM_NAME");
    utf8String_ = Atom("UTF8_STRING");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
}

XScreen::~XScreen()
{
    xcb_disconnect(connection_);
}

xcb_atom_t XScreen::Atom(const char* name)
{
    // Only_if_exists is 0, so a name the server does not know yet is created. Each call costs one
    // round trip.
    auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Rect XScreen::Bounds() const
{
    // Always the whole screen from the origin; Grab clips against it.
    return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels};
}

std::string XScreen::Caption(xcb_get_property_cookie_t netName, xcb_get_property_cookie_t name)
{
    // Both replies are read even when the first suffices, so no cookie is left without its reply.
    std::string caption = PropertyText(connection_, netName);
    std::string legacy = PropertyText(connection_, name);
    return caption.empty() ? legacy : caption;
}

std::optional<xcb_window_t> XScreen::FindShownWindow(const std::string& caption)
{
    // Starts at the root, allowing three levels of descent below its children.
    return FindShownWindowBelow(screen_->root, caption, MaxFrameDepth);
}

std::optional<xcb_window_t> XScreen::FindShownWindowBelow(
    xcb_window_t parent, const std::string& caption, int depth)
{
    auto tree
        = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    // A window destroyed since it was listed gives no tree and ends only this branch.
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // All requests first, then the replies: one round trip for the whole list.
    struct Asked
    {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t netName, name;
    };
    std::vector<Asked> asked;
    asked.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        asked.push_back({xcb_get_window_attributes(connection_, children[i]),
            xcb_get_property(connection_, 0, children[i], netWmName_, utf8String_, 0, 256),
            xcb_get_property(
                connection_, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256)});
    std::vector<xcb_window_t> frames;
    std::optional<xcb_window_t> found;
    for (int i = 0; i < count; ++i) { // bottom to top: the last match is the topmost
        auto attributes
            = Own(xcb_get_window_attributes_reply(connection_, asked[i].attributes, nullptr));
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool named = Caption(asked[i].netName, asked[i].name) == caption;
        // Because found is overwritten, a later, higher sibling wins. An unviewable window is
        // dropped together with everything inside it.
        if (named && viewable)
            found = children[i];
        else if (viewable && !named)
            frames.push_back(children[i]);
    }
    // A match at this level is preferred to anything deeper; depth 0 stops the descent.
    if (found || depth == 0)
        return found;
    // A window manager puts each window into a frame of its own: look inside, topmost first.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (const auto inside = FindShownWindowBelow(*frame, caption, depth - 1))
            return inside;
    return std::nullopt;
}

std::optional<Rect> XScreen::Geometry(xcb_window_t window)
{
    const auto geometryCookie = xcb_get_geometry(connection_, window);
    // Get_geometry gives x and y relative to the parent, which may be a frame. The origin
    // therefore comes from translating (0, 0) into root coordinates. Both requests go out before
    // either reply is awaited.
    const auto originCookie = xcb_translate_coordinates(connection_, window, screen_->root, 0, 0);
    auto geometry = Own(xcb_get_geometry_reply(connection_, geometryCookie, nullptr));
    auto origin = Own(xcb_translate_coordinates_reply(connection_, originCookie, nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return Rect {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

Pixels XScreen::Grab(const Rect& area)
{
    const Rect screen = Bounds();
    // For example, an area {-10, 5, 100, 50} gives left 0 and right 90, so 90 pixels wide.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, screen.width);
    const int bottom = std::min(area.y + area.height, screen.height);
    if (right <= left || bottom <= top)
        return {};
    auto image = Own(xcb_get_image_reply(connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, int16_t(left),
            int16_t(top), uint16_t(right - left), uint16_t(bottom - top), ~0u),
        nullptr));
    if (!image || image->depth != 24)
        throw std::runtime_error("the screen must be 24 bits deep");
    Pixels pixels {right - left, bottom - top, {}};
    const auto* bytes = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    // Rows are taken as width words each, packed end to end.
    pixels.data.assign(bytes, bytes + std::size_t(pixels.width) * std::size_t(pixels.height));
    for (std::uint32_t& pixel : pixels.data)
        pixel &= 0xFFFFFFu;
    return pixels;
}

void XScreen::MovePointer(int x, int y)
{
    // Source window NONE makes the move absolute, to (x, y) in root coordinates.
    xcb_warp_pointer(connection_, XCB_NONE, screen_->root, 0, 0, 0, 0, int16_t(x), int16_t(y));
    // A reply to anything later means the server has moved the pointer.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void XScreen::AskToClose(xcb_window_t window)
{
    // The WM_DELETE_WINDOW protocol message: the atom goes in the first 32-bit word and the
    // timestamp in the second.
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols_;
    message.data.data32[0] = wmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Propagate 0 with no event mask delivers the event to the client that created the window.
    xcb_send_event(
        connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // No reply follows, so without the flush the request could stay in xcb's buffer.
    xcb_flush(connection_);
}
