#pragma once
// A stand-in for a window manager that behaves as a test tells it, on an X connection and a
// thread of its own: it names itself on the root window as one does, answers requests for a
// frame, and may take windows (map them, write their state and frame, apply their configure
// requests, slowly if told, and let go of them when hidden). It reparents nothing and draws
// nothing.

#include <QMargins>
#include <QRect>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace DesktopTesting {

class FakeWindowManager
{
public:
    struct Behaviour
    {
        std::optional<QMargins> named {}; // the answer to a request for a frame, if any
        bool takesWindows = false; // maps windows and answers their configure requests
        QMargins drawn; // the frame written on a taken window that has a title
        std::chrono::milliseconds configureDelay {0}; // per request, once a window is mapped
        std::chrono::milliseconds frameDelay {0}; // from mapping to writing the frame
        // From its start, as if held still on a busy machine: requests for a frame are left
        // unanswered and windows wait to be taken until the time is up.
        std::chrono::milliseconds silentFor {0};
        // Told to each window it is asked to map, and again as it takes it, as if it were the
        // window's place and size (openbox, taking a window on a busy machine, tells of states
        // the window had before).
        std::optional<QRect> replayed {};
        // From a window's map request to taking it; what the window asks meanwhile is dropped
        // (as openbox, taking a window on a busy machine, may).
        std::chrono::milliseconds takeDelay {0};
    };

    explicit FakeWindowManager(Behaviour behaviour);
    ~FakeWindowManager();
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    // The requests for a frame it has heard, answered or not.
    int FrameRequests() const { return frameRequests_; }
    // The initial states (ICCCM: 1 normal, 3 iconic) that the untitled windows it took asked for.
    std::vector<uint32_t> InitialStatesOfUntitled() const;

private:
    using Clock = std::chrono::steady_clock;

    xcb_atom_t Atom(const char* name);
    void Serve();
    void Handle(const xcb_generic_event_t* event);
    void Map(xcb_window_t window);
    void Replay(xcb_window_t window, const QRect& geometry);
    uint32_t InitialState(xcb_window_t window);
    void Configure(const xcb_configure_request_event_t& request);
    void WriteFrame(xcb_window_t window, const QMargins& frame);
    void RunDue();

    Behaviour behaviour_;
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_window_t check_;
    std::multimap<Clock::time_point, std::function<void()>> due_;
    std::map<xcb_window_t, Clock::time_point> nextConfigure_; // of the mapped windows
    std::set<xcb_window_t> waiting_; // to be taken
    Clock::time_point silentUntil_;
    std::atomic<int> frameRequests_ = 0;
    mutable std::mutex mutex_;
    std::vector<uint32_t> untitledStates_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

} // namespace DesktopTesting
