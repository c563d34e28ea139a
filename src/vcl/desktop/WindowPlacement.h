#pragma once
// Where one top-level window stands on the desk. The program speaks of the window's outer
// rectangle, frame and caption included, as on every desktop; the window system places only the
// client area, and the window manager draws the frame when it takes the window. This keeps the
// two in step: it learns the frame before the window is mapped, asks for the client area that
// puts the frame where the program wants it, tells the window system's answers to its requests
// apart from moves and sizes that the user or the window manager made, and reports those.

#include <QMargins>
#include <QRect>
#include <optional>
#include <vector>

class QWidget;
class TWindowFrames;

// What the window's owner hears from its placement.
class TPlacementListener
{
public:
    // The client area was asked for a size: the window's contents may be laid out for it.
    virtual void ClientAreaAsked() = 0;
    // The user or the window system moved or resized the window, to this outer rectangle.
    virtual void OuterChanged(const QRect& outer) = 0;

protected:
    ~TPlacementListener() = default;
};

class TWindowPlacement
{
public:
    // Places window, a top-level widget, for listener; frames tells of the window manager.
    TWindowPlacement(QWidget* window, TWindowFrames& frames, TPlacementListener& listener);
    ~TWindowPlacement();
    TWindowPlacement(const TWindowPlacement&) = delete;
    TWindowPlacement& operator=(const TWindowPlacement&) = delete;

    QWidget* Window() const { return window_; }
    // The frame around the client area: before the window is mapped, the one it will get.
    QMargins Frame();
    // The program puts the window's outer rectangle there.
    void MoveTo(const QRect& outer);
    // The window has become of another kind (its flags were set again): it may get another
    // frame, and keeps its outer rectangle.
    void KindChanged(const QRect& outer);
    // Until the program moves it after it was first shown, the window manager (where one runs)
    // chooses where the window appears: the program gives only its size.
    void LeaveFirstPlaceToSystem(bool value) { leftToSystem_ = value; }
    // Shows the window there in that state. A window with an owner belongs to it (given a kind
    // that can: a dialog or a tool window): it stays above the owner only, goes and comes with
    // it, and has no button on a task bar or pager.
    void Show(const QRect& outer, Qt::WindowState state, QWidget* owner);
    // Shows the window, shown already, in another state.
    void ChangeState(Qt::WindowState state, QWidget* owner);
    void Hide();
    bool ShownOnce() const { return shownOnce_; }
    // The shown window stands as it was shown: the window manager has taken it, and one shown
    // maximised is maximised (a window manager may first map it at its normal size). One that
    // the layer maximised itself, without a window manager, stands so from the start.
    bool StandsAsShown() const;
    // The window stands elsewhere, or at another size, than the program put it last: the user
    // (or the window manager) chose its place.
    bool PlacedByUser() const;
    // Qt tells of a move or a resize of the window.
    void GeometryChanged();

    // The window manager has taken the window, with the frame it tells of, if any.
    void WindowTaken(const std::optional<QMargins>& frame);
    // The window manager has drawn the window's frame (an empty one when it has ended).
    void FrameArrived(const QMargins& frame);

private:
    bool PlacedBySystem() const;
    // Gives the window the place and client area that put its frame on outer.
    void Place(const QRect& outer);
    // Asks the window system for the client area (only its size where the window manager
    // places the window).
    void AskForClientArea(const QRect& client);
    void ShowWindow(Qt::WindowState state, QWidget* owner);
    void Belong(QWidget* owner);
    void Report(const QRect& client);
    // Gives the window its outer rectangle again, for the frame it has now.
    void PlaceAgain();

    QWidget* window_;
    TWindowFrames& frames_;
    TPlacementListener& listener_;
    QRect outer_; // as the program set it last, or the window system reported it since
    QRect asked_; // as the program set it last
    bool leftToSystem_ = false;
    bool placedBySystem_ = false;
    bool shownOnce_ = false;
    Qt::WindowState shownState_ = Qt::WindowNoState;
    bool asking_ = false; // Qt's reports of the window's geometry are answers to our own request
    QMargins frame_;
    bool frameKnown_ = false;
    unsigned frameGeneration_ = 0;
    // Shown in its normal state with a frame learnt beforehand: the first frame drawn that
    // differs re-applies the outer rectangle, once.
    bool frameCorrectionDue_ = false;
    // Shown under a window manager that has not yet taken the window.
    bool awaitingManager_ = false;
    // Shown maximised where no window manager ran: the layer filled the work area itself.
    bool maximisedByLayer_ = false;
    std::vector<QRect> requested_; // client areas asked of the window system, the latest last
};
