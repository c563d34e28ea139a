#include "vcl/desktop/WindowPlacement.h"
#include "vcl/desktop/Desk.h"
#include "vcl/desktop/WindowFrames.h"
#include "vcl/desktop/X11.h"
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {
// Places asked of the window system whose reports may still come.
constexpr std::size_t MaxRequestsInFlight = 8;
} // namespace

TWindowPlacement::TWindowPlacement(
    QWidget* window, TWindowFrames& frames, TPlacementListener& listener)
    : window_(window), frames_(frames), listener_(listener)
{
    frames_.Add(this);
}

TWindowPlacement::~TWindowPlacement()
{
    frames_.Remove(this);
}

QMargins TWindowPlacement::Frame()
{
    // A shown window's frame is the one the window manager reported last.
    if (window_->isVisible())
        return frame_;
    const unsigned generation = frames_.RefreshManager();
    if (!frameKnown_ || frameGeneration_ != generation) {
        frame_ = frames_.Expected(window_);
        frameGeneration_ = generation;
        frameKnown_ = true;
    }
    return frame_;
}

void TWindowPlacement::MoveTo(const QRect& outer)
{
    placedBySystem_ = false;
    asked_ = outer;
    outer_ = outer;
    Place(outer);
}

void TWindowPlacement::KindChanged(const QRect& outer)
{
    frameKnown_ = false;
    outer_ = outer;
    Place(outer);
}

void TWindowPlacement::Place(const QRect& outer)
{
    const QMargins frame = Frame();
    const QRect client(outer.x() + frame.left(), outer.y() + frame.top(),
        std::max(1, outer.width() - frame.left() - frame.right()),
        std::max(1, outer.height() - frame.top() - frame.bottom()));
    // Qt reports the move and the resize as they happen; those reports are our own doing.
    const bool wasAsking = std::exchange(asking_, true);
    AskForClientArea(client);
    asking_ = wasAsking;
    listener_.ClientAreaAsked();
    requested_.push_back(client);
    if (requested_.size() > MaxRequestsInFlight)
        requested_.erase(requested_.begin());
}

void TWindowPlacement::AskForClientArea(const QRect& client)
{
    const bool sizeUnchanged = window_->size() == client.size();
    if (PlacedBySystem())
        window_->resize(client.size());
    else
        window_->setGeometry(client); // the client area where asked, whatever gravity says
    // Qt asks only for a move when the widget has the size already, though the window may
    // still have another one (a window manager taking a window may drop what was asked).
    QWindow* window = window_->windowHandle();
    if (!sizeUnchanged || !window_->isVisible() || !window || window->size() == client.size())
        return;
    if (PlacedBySystem())
        window->resize(client.size());
    else
        window->setGeometry(client);
}

bool TWindowPlacement::PlacedBySystem() const
{
    // Until the program moves it, a window manager chooses where a new window appears.
    return shownOnce_ ? placedBySystem_ : leftToSystem_ && Desk::HasWindowManager();
}

void TWindowPlacement::Show(const QRect& outer, Qt::WindowState state, QWidget* owner)
{
    if (!shownOnce_)
        placedBySystem_ = PlacedBySystem();
    // Bounds set while the window manager was to place the window gave it only a size, and one
    // that started or ended while the window was hidden draws another frame.
    outer_ = outer;
    Place(outer);
    if (shownOnce_)
        frames_.PrepareReshow(window_);
    ShowWindow(state, owner);
    shownOnce_ = true;
    GeometryChanged();
}

void TWindowPlacement::ChangeState(Qt::WindowState state, QWidget* owner)
{
    ShowWindow(state, owner);
}

bool TWindowPlacement::PlacedByUser() const
{
    // Judged by where the window stands, not by each report on the way: the window system may
    // tell of a move and a resize asked together one at a time.
    return shownOnce_ && outer_ != asked_;
}

bool TWindowPlacement::StandsAsShown() const
{
    if (!window_->isVisible() || awaitingManager_)
        return false;
    // Asked while the window's first pictures are painted: no round trip to the window system
    // where nothing else can have placed the window.
    if (shownState_ != Qt::WindowMaximized || maximisedByLayer_ || !Desk::HasWindowManager()
        || !X11::Connection())
        return true;
    // Qt names a window maximised before mapping it, so only its frame tells: a window the
    // window manager has maximised fills its monitor's work area.
    const auto id = static_cast<xcb_window_t>(window_->winId());
    const QRect client = window_->geometry();
    const QRect outer = client.marginsAdded(X11::FrameExtents(id).value_or(QMargins()));
    return X11::Managed(id) && outer == Desk::WorkAreaAt(client.center());
}

void TWindowPlacement::ShowWindow(Qt::WindowState state, QWidget* owner)
{
    Belong(owner);
    shownState_ = state;
    frameCorrectionDue_ = state == Qt::WindowNoState;
    awaitingManager_ = frameCorrectionDue_ && frames_.HasManager();
    maximisedByLayer_ = false;
    if (state == Qt::WindowMaximized) {
        if (Desk::HasWindowManager() || Desk::IsOffscreen()) {
            window_->showMaximized();
        } else {
            maximisedByLayer_ = true;
            // A bare X server ignores the maximise request: fill the work area ourselves.
            window_->setGeometry(Desk::WorkAreaAt(outer_.center()));
            window_->show();
        }
    } else if (state == Qt::WindowMinimized) {
        window_->showMinimized();
    } else {
        window_->showNormal();
    }
}

void TWindowPlacement::Belong(QWidget* owner)
{
    // The owner's handle exists once it has been shown.
    if (!owner || owner == window_ || !owner->windowHandle())
        return;
    window_->winId();
    window_->windowHandle()->setTransientParent(owner->windowHandle());
    // Set on each mapping: a window manager drops a window's states when it is hidden.
    if (!window_->isVisible())
        X11::AddStatesBeforeMapping(static_cast<xcb_window_t>(window_->winId()),
            {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void TWindowPlacement::Hide()
{
    window_->hide();
}

void TWindowPlacement::GeometryChanged()
{
    // While the window is hidden its outer rectangle is the truth; the window system may still
    // report where it was put before.
    if (asking_ || !window_->isVisible())
        return;
    const QRect client = window_->geometry();
    // The window system answers each request in turn: a place asked for earlier and reported
    // late says nothing new. A place never asked for is the window manager's or the user's.
    if (std::find(requested_.begin(), requested_.end(), client) != requested_.end()) {
        if (client != requested_.back())
            return;
    } else if (awaitingManager_) {
        // Until the window manager has taken a window just shown, it may replay states the
        // window had before (openbox does, on a busy machine): they are nobody's choice.
        return;
    } else {
        requested_.clear();
    }
    Report(client);
}

void TWindowPlacement::Report(const QRect& client)
{
    outer_ = client.marginsAdded(frame_);
    listener_.OuterChanged(outer_);
}

void TWindowPlacement::WindowTaken(const std::optional<QMargins>& frame)
{
    const bool settling = std::exchange(awaitingManager_, false);
    if (frame && *frame != frame_) {
        FrameArrived(*frame);
    } else if (settling && window_->windowState() == Qt::WindowNoState) {
        // Reports heard meanwhile were set aside: the window gets the bounds again, which
        // also holds a change the window manager dropped while it took the window.
        PlaceAgain();
    }
}

void TWindowPlacement::FrameArrived(const QMargins& frame)
{
    awaitingManager_ = false;
    if (frame == frame_)
        return;
    frame_ = frame;
    frameKnown_ = true;
    if (!frameCorrectionDue_ || window_->windowState() != Qt::WindowNoState) {
        // The window manager's place and size, in this frame: news even where the client area
        // is one the program asked for earlier.
        if (!asking_)
            Report(window_->geometry());
        return;
    }
    // The client area was made for another frame: once, the outer rectangle the program set
    // is given again.
    frameCorrectionDue_ = false;
    PlaceAgain();
}

void TWindowPlacement::PlaceAgain()
{
    // At the window manager's place when it chose one.
    Place(outer_);
    Report(window_->geometry());
}
