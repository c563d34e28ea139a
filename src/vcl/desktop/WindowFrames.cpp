#include "vcl/desktop/WindowFrames.h"
#include "vcl/desktop/WindowPlacement.h"
#include "vcl/desktop/X11.h"
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

namespace {
// How long a window manager may take to name a frame before the layer goes on without it.
constexpr qint64 AnswerWaitMs = 500;
// How long a window manager may take to let go of a window hidden a moment ago, on a busy machine.
constexpr qint64 ReleaseWaitMs = 2000;

} // namespace

TWindowFrames::TWindowFrames()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowFrames::~TWindowFrames()
{
    if (foresight_)
        X11::DropStandIn(foresight_->asked.standIn);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void TWindowFrames::Add(TWindowPlacement* placement)
{
    placements_.push_back(placement);
}

void TWindowFrames::Remove(TWindowPlacement* placement)
{
    std::erase(placements_, placement);
}

TWindowPlacement* TWindowFrames::PlacementOf(unsigned window) const
{
    const auto it = std::find_if(
        placements_.begin(), placements_.end(), [window](const TWindowPlacement* placement) {
            return placement->Window()->internalWinId() == window;
        });
    return it != placements_.end() ? *it : nullptr;
}

unsigned TWindowFrames::RefreshManager()
{
    const xcb_window_t manager = X11::WindowManagerCheck();
    if (manager != manager_) {
        manager_ = manager;
        ++generation_;
        kinds_.clear();
        if (foresight_) // made for the manager before
            X11::DropStandIn(foresight_->asked.standIn);
        foresight_.reset();
        silent_ = false;
        unasked_ = false;
    }
    return generation_;
}

QMargins TWindowFrames::Expected(QWidget* window)
{
    RefreshManager();
    if (!manager_)
        return {};
    EndForesight();
    Kind& kind = kinds_[window->windowFlags().toInt()];
    if (!kind.drawn && !silent_) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        Learn(kind, id, Ask(id));
    }
    return kind.drawn.value_or(kind.named.value_or(QMargins()));
}

void TWindowFrames::Foresee(std::unique_ptr<QWidget> sample)
{
    RefreshManager();
    const int kind = sample->windowFlags().toInt();
    if (!manager_ || silent_ || foresight_ || kinds_[kind].drawn)
        return;
    const Asked asked = Ask(static_cast<xcb_window_t>(sample->winId()));
    foresight_ = Foresight {kind, std::move(sample), asked};
}

void TWindowFrames::EndForesight()
{
    if (!foresight_)
        return;
    const Foresight foreseen = std::move(*foresight_);
    foresight_.reset();
    Kind& kind = kinds_[foreseen.kind];
    if (!kind.drawn && !silent_)
        Learn(kind, static_cast<xcb_window_t>(foreseen.sample->winId()), foreseen.asked);
    else
        X11::DropStandIn(foreseen.asked.standIn);
}

TWindowFrames::Asked TWindowFrames::Ask(unsigned window)
{
    // The request and the stand-in go out together: the window manager handles them in turn,
    // so a window waits for it once, not twice.
    const bool request = !unasked_;
    if (request)
        X11::AskFrameExtents(window);
    return {X11::MapStandIn(window), request};
}

void TWindowFrames::Learn(Kind& kind, unsigned window, const Asked& asked)
{
    // What a window manager names may be made for another kind of window (metacity names
    // a normal window's frame for every window): what it draws is exact.
    kind.drawn = X11::FrameOfStandIn(asked.standIn, AnswerWaitMs);
    if (asked.requested) {
        kind.named = X11::FrameExtents(window);
        // One slower to answer than to frame has its time as if it had been asked alone.
        if (!kind.named)
            kind.named = X11::AwaitFrameExtents(window, AnswerWaitMs);
        // One that framed the stand-in, mapped after the request, and still has not answered
        // passed the request by: asked again, it would only keep windows waiting.
        unasked_ = !kind.named && kind.drawn;
    }
    // One that neither answers nor frames would only make every window wait again.
    silent_ = !kind.named && !kind.drawn;
}

bool TWindowFrames::HasManager()
{
    RefreshManager();
    return manager_ != 0;
}

void TWindowFrames::PrepareReshow(QWidget* window)
{
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    RefreshManager();
    if (!id || !manager_)
        return;
    // Shown again while the window manager still holds it, the window would be left without a
    // frame. It also hears twice that the window was hidden (the window system's rules have the
    // program say so too); it answers a request for a frame in its turn, after both. One that
    // no longer answers is not waited for again; one that never does is waited for only to let
    // go of the window.
    if (!silent_) {
        X11::AwaitRelease(id, ReleaseWaitMs);
        if (!unasked_)
            silent_ = !X11::RequestFrameExtents(id, ReleaseWaitMs);
    }
    // It may hand the window back where the frame stood (metacity does), which Qt, no longer
    // following a hidden window, does not know.
    X11::Configure(id, window->geometry());
}

bool TWindowFrames::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->state != XCB_PROPERTY_NEW_VALUE)
            break;
        // A window manager that was too slow once (on a busy machine) answers again: it is
        // worth waiting for again, or windows shown again at once may be left without a frame.
        if (notify->atom == X11::Atom("_NET_FRAME_EXTENTS"))
            silent_ = false;
        // The frame may be written before the window manager takes the window, or after.
        if (notify->atom == X11::Atom("_NET_FRAME_EXTENTS")
            || notify->atom == X11::Atom("WM_STATE"))
            FrameReported(notify->window);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (notify->parent == X11::Root())
            WindowLeftManager(notify->window);
        break;
    }
    default:
        break;
    }
    return false;
}

void TWindowFrames::FrameReported(unsigned window)
{
    TWindowPlacement* placement = PlacementOf(window);
    // Until the window manager has taken a shown window, a frame on it is the answer to a
    // request, not one drawn.
    if (!placement || !placement->Window()->isVisible() || !X11::Managed(window))
        return;
    const std::optional<QMargins> frame = X11::FrameExtents(window);
    // A maximised window loses its borders: only the normal state's frame tells of the kind.
    const QWidget* widget = placement->Window();
    if (frame && widget->windowState() == Qt::WindowNoState)
        kinds_[widget->windowFlags().toInt()].drawn = *frame;
    placement->WindowTaken(frame);
}

void TWindowFrames::WindowLeftManager(unsigned window)
{
    // A window manager also hands back every window it hides; only when it has ended does a
    // shown window stand bare on the root window.
    TWindowPlacement* placement = PlacementOf(window);
    RefreshManager();
    if (placement && placement->Window()->isVisible() && !manager_)
        placement->FrameArrived(QMargins());
}
