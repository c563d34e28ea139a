#include "vcl/Form.h"
#include "vcl/Application.h"
#include "vcl/FormView.h"
#include "vcl/GraphicControl.h"
#include "vcl/Menu.h"
#include "vcl/Platform.h"
#include "vcl/Screen.h"
#include "vcl/SurfaceView.h"
#include "vcl/WindowFrames.h"
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {
// Places asked of the window system whose reports may still come.
constexpr std::size_t MaxRequestsInFlight = 8;
} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, new TFormView)
{
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
    SetVisible(false);
    Screen->AddForm(this);
    ApplyFont();
}

TCustomForm::~TCustomForm()
{
    if (Screen)
        Screen->RemoveForm(this);
}

TFormView* TCustomForm::FormView() const
{
    return static_cast<TFormView*>(View());
}

QWidget* TCustomForm::ClientView() const
{
    return FormView()->Client();
}

int TCustomForm::ClientWidth() const
{
    return View()->width();
}

int TCustomForm::ClientHeight() const
{
    return View()->height() - FormView()->MenuBarHeight();
}

void TCustomForm::SetClientWidth(int value)
{
    const QMargins frame = Frame();
    SetWidth(value + frame.left() + frame.right());
}

void TCustomForm::SetClientHeight(int value)
{
    const QMargins frame = Frame();
    SetHeight(value + FormView()->MenuBarHeight() + frame.top() + frame.bottom());
}

TPoint TCustomForm::ClientOrigin() const
{
    const QPoint origin = ClientView()->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

bool TCustomForm::KeepsBackBuffer() const
{
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->IsWindowed()
            && static_cast<const TGraphicControl*>(child)->ReadsParentSurface())
            return true;
    }
    return false;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == formStyle_)
        return;
    formStyle_ = value;
    ApplyWindowFlags();
}

Qt::WindowFlags TCustomForm::WindowFlagsOfStyle() const
{
    // A window that stays on top belongs to the main window (see AttachToMainForm); only an
    // owned window type makes the window manager keep it above its owner.
    const Qt::WindowFlags plain = formStyle_ == fsStayOnTop ? Qt::Dialog : Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        return plain | Qt::FramelessWindowHint;
    case bsToolWindow:
    case bsSizeToolWin: // a small caption with a close box only
        return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case bsDialog:
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    default:
        return plain;
    }
}

void TCustomForm::ApplyWindowFlags()
{
    const bool visible = View()->isVisible();
    View()->setWindowFlags(WindowFlagsOfStyle());
    // Another kind of window may get another frame; the outer rectangle stays.
    frameKnown_ = false;
    PlaceView(BoundsRect());
    if (visible)
        ShowView();
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == windowState_)
        return;
    windowState_ = value;
    if (Visible())
        ShowView();
}

void TCustomForm::SetConstraints(const TSizeConstraints& value)
{
    constraints_ = value;
    const QMargins frame = Frame();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    View()->setMinimumSize(
        std::max(0, value.MinWidth - frameWidth), std::max(0, value.MinHeight - frameHeight));
    View()->setMaximumSize(value.MaxWidth > 0 ? value.MaxWidth - frameWidth : QWIDGETSIZE_MAX,
        value.MaxHeight > 0 ? value.MaxHeight - frameHeight : QWIDGETSIZE_MAX);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == menu_)
        return;
    if (menu_)
        menu_->ShowIn(nullptr);
    menu_ = menu;
    if (menu_)
        menu_->ShowIn(FormView()->EnsureMenuBar());
    if (QMenuBar* bar = FormView()->MenuBar())
        bar->setVisible(menu_ != nullptr);
    FormView()->Layout();
    ClientResized();
}

void TCustomForm::BoundsChanged()
{
    if (!syncingFromView_) {
        placedBySystem_ = false;
        PlaceView(BoundsRect());
    }
    TWinControl::BoundsChanged();
}

QMargins TCustomForm::Frame()
{
    // A shown window's frame is the one the window manager reported last.
    if (View()->isVisible())
        return frame_;
    TWindowFrames& frames = Screen->Frames();
    const unsigned generation = frames.Generation();
    if (!frameKnown_ || frameGeneration_ != generation) {
        frame_ = frames.Expected(View());
        frameGeneration_ = generation;
        frameKnown_ = true;
    }
    return frame_;
}

void TCustomForm::PlaceView(const TRect& outer)
{
    const QMargins frame = Frame();
    const QRect client(outer.Left + frame.left(), outer.Top + frame.top(),
        std::max(1, outer.Width() - frame.left() - frame.right()),
        std::max(1, outer.Height() - frame.top() - frame.bottom()));
    // Qt reports the move and the resize as they happen; those reports are our own doing.
    const bool wasSyncing = syncingFromView_;
    syncingFromView_ = true;
    AskForClientArea(client);
    syncingFromView_ = wasSyncing;
    FormView()->Layout();
    requested_.push_back(client);
    if (requested_.size() > MaxRequestsInFlight)
        requested_.erase(requested_.begin());
}

void TCustomForm::AskForClientArea(const QRect& client)
{
    const bool sizeUnchanged = View()->size() == client.size();
    if (PlacedBySystem())
        View()->resize(client.size());
    else
        View()->setGeometry(client); // the client area where asked, whatever gravity says
    // Qt asks only for a move when the widget has the size already, though the window may
    // still have another one (a window manager taking a window may drop what was asked).
    QWindow* window = View()->windowHandle();
    if (!sizeUnchanged || !View()->isVisible() || !window || window->size() == client.size())
        return;
    if (PlacedBySystem())
        window->resize(client.size());
    else
        window->setGeometry(client);
}

void TCustomForm::ViewGeometryChanged()
{
    // While the window is hidden the form's bounds are the truth; the window system may still
    // report where it was put before.
    if (Destroying() || syncingFromView_ || !View()->isVisible())
        return;
    const QRect client = View()->geometry();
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
    SetBoundsFromView(client);
}

void TCustomForm::SetBoundsFromView(const QRect& client)
{
    syncingFromView_ = true;
    SetBoundsByParent(client.x() - frame_.left(), client.y() - frame_.top(),
        client.width() + frame_.left() + frame_.right(),
        client.height() + frame_.top() + frame_.bottom());
    syncingFromView_ = false;
    CheckClientResized();
}

void TCustomForm::WindowTaken(const std::optional<QMargins>& frame)
{
    const bool settling = std::exchange(awaitingManager_, false);
    if (frame && *frame != frame_) {
        FrameArrived(*frame);
    } else if (settling && View()->windowState() == Qt::WindowNoState) {
        // Reports heard meanwhile were set aside: the window gets the bounds again, which
        // also holds a change the window manager dropped while it took the window.
        PlaceAgain();
    }
}

void TCustomForm::FrameArrived(const QMargins& frame)
{
    awaitingManager_ = false;
    if (frame == frame_)
        return;
    frame_ = frame;
    frameKnown_ = true;
    if (!frameCorrectionDue_ || View()->windowState() != Qt::WindowNoState) {
        ViewGeometryChanged(); // the window manager's place and size, in this frame
        return;
    }
    // The client area was made for another frame: once, the outer rectangle the program set
    // is given again.
    frameCorrectionDue_ = false;
    PlaceAgain();
}

void TCustomForm::PlaceAgain()
{
    // At the window manager's place when it chose one.
    PlaceView(BoundsRect());
    SetBoundsFromView(View()->geometry());
}

void TCustomForm::CaptionChanged()
{
    View()->setWindowTitle(Caption());
}

void TCustomForm::ApplyColor()
{
    ClientView()->update();
}

void TCustomForm::ApplyFont()
{
    View()->setFont(Font().ToQFont());
}

void TCustomForm::PlaceBeforeFirstShow()
{
    const TRect work = Screen->WorkAreaRect();
    auto centreOn = [this](const TRect& area) {
        SetBounds(area.Left + (area.Width() - Width()) / 2,
            area.Top + (area.Height() - Height()) / 2, Width(), Height());
    };
    switch (position_) {
    case poScreenCenter:
        centreOn(work);
        break;
    case poMainFormCenter: {
        TCustomForm* main = Application->MainForm();
        centreOn(main && main != this ? main->BoundsRect() : work);
        break;
    }
    case poDefault:
        // Without a window manager nothing would place the window; put it where one would.
        if (!Platform::HasWindowManager())
            centreOn(work);
        break;
    default:
        break;
    }
}

bool TCustomForm::PlacedBySystem() const
{
    // Until the program moves it, a window manager chooses where a new window appears.
    return shownOnce_ ? placedBySystem_ : position_ == poDefault && Platform::HasWindowManager();
}

void TCustomForm::ShowView()
{
    AttachToMainForm();
    frameCorrectionDue_ = windowState_ == wsNormal;
    awaitingManager_ = frameCorrectionDue_ && Screen->Frames().HasManager();
    if (windowState_ == wsMaximized) {
        if (Platform::HasWindowManager() || Platform::IsOffscreen()) {
            View()->showMaximized();
        } else {
            // A bare X server ignores the maximise request: fill the work area ourselves.
            const TRect work = Screen->WorkAreaRect();
            View()->setGeometry(work.Left, work.Top, work.Width(), work.Height());
            View()->show();
        }
    } else if (windowState_ == wsMinimized) {
        View()->showMinimized();
    } else {
        View()->showNormal();
    }
}

void TCustomForm::AttachToMainForm()
{
    // Above the main window only, not above other programs, and hidden and shown with it by
    // the window manager. The main window's handle exists once it has been shown.
    const TCustomForm* main = Application->MainForm();
    if (formStyle_ != fsStayOnTop || !main || main == this || !main->View()->windowHandle())
        return;
    View()->winId();
    View()->windowHandle()->setTransientParent(main->View()->windowHandle());
}

void TCustomForm::VisibleChanged()
{
    if (Visible()) {
        if (!shownOnce_) {
            placedBySystem_ = PlacedBySystem();
            PlaceBeforeFirstShow();
        }
        // Bounds set while the window manager was to place the window gave it only a size, and
        // one that started or ended while the window was hidden draws another frame.
        PlaceView(BoundsRect());
        if (shownOnce_)
            Screen->Frames().PrepareReshow(View());
        ShowView();
        shownOnce_ = true;
        ViewGeometryChanged();
        Screen->ActivateForm(this);
    } else {
        View()->hide();
        Screen->FormHidden(this);
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    Screen->ActivateForm(this);
}

void TCustomForm::Close()
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TCustomForm::Active() const
{
    return Screen->ActiveForm() == this;
}

void TCustomForm::SetFocus()
{
    Screen->ActivateForm(this);
    if (activeControl_ && Active())
        activeControl_->View()->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::FocusControl(TWinControl* control)
{
    SetFocusedControl(control);
    SetFocus();
}

void TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (control == activeControl_ || (control && control->GetParentForm() != this))
        return;
    TWinControl* old = activeControl_;
    activeControl_ = control;
    // The controls that hold the old one but not the new one lose the focus, innermost first;
    // then those that hold the new one but not the old one gain it, outermost first.
    auto holds = [](const TControl* outer, const TControl* inner) {
        for (; inner; inner = inner->Parent())
            if (inner == outer)
                return true;
        return false;
    };
    for (TWinControl* c = old; c && c != this && !holds(c, control); c = c->Parent())
        Application->Guard([c] { c->Perform(CM_EXIT); });
    std::vector<TWinControl*> entered;
    for (TWinControl* c = control; c && c != this && !holds(c, old); c = c->Parent())
        entered.push_back(c);
    for (auto it = entered.rbegin(); it != entered.rend() && activeControl_ == control; ++it)
        Application->Guard([c = *it] { c->Perform(CM_ENTER); });
}

void TCustomForm::ControlDestroyed(TControl* control)
{
    if (activeControl_ == control)
        activeControl_ = nullptr;
}

void TCustomForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_ACTIVATE:
        if (OnActivate)
            OnActivate(this);
        break;
    case CM_DEACTIVATE:
        if (OnDeactivate)
            OnDeactivate(this);
        break;
    case CM_DIALOGKEY: // a key no control took: the window's buttons may answer it
        message.Result = Broadcast(this, CM_DIALOGKEY, message.WParam) ? 1 : 0;
        break;
    default:
        TWinControl::WndProc(message);
        break;
    }
}
