/*
 * A form owns a TFormView widget and a placement helper that works with the window system. Bounds
 * set by code reach the placement through BoundsChanged. Geometry the window system reports
 * arrives through OuterChanged, where outerReported_ keeps it from being sent back out. Window
 * flags follow border and form style, a stay-on-top form is owned by the main form's view, and the
 * first show places the window by Position. Focus changes send CM_EXIT and CM_ENTER along the
 * parent chains, and the activation and dialog-key messages become the form's events.
 */
#include "vcl/Form.h"
#include "vcl/Application.h"
#include "vcl/FormView.h"
#include "vcl/Menu.h"
#include "vcl/Screen.h"
#include "vcl/SurfaceView.h"
#include "vcl/desktop/Desk.h"
#include <QMenuBar>
#include <algorithm>
#include <utility>

namespace {
QRect QRectOf(const TRect& rect)
{
    return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}
} // namespace

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner, new TFormView), placement_(View(), Screen->Frames(), *this)
{
    // Tells placement, before any bounds are set, whether the system may choose the window's first
    // position.
    placement_.LeaveFirstPlaceToSystem(position_ == poDefault);
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
    // Forms start hidden; Show or SetVisible puts them on screen.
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
    // The menu bar lies inside the view, so it is taken off: a view 240 high with a 20-pixel bar
    // leaves 220.
    return View()->height() - FormView()->MenuBarHeight();
}

void TCustomForm::SetClientWidth(int value)
{
    const QMargins frame = placement_.Frame();
    // The control's width includes the frame, so a client width of 300 with 4-pixel frames on both
    // sides sets Width to 308.
    SetWidth(value + frame.left() + frame.right());
}

void TCustomForm::SetClientHeight(int value)
{
    const QMargins frame = placement_.Frame();
    // Adds both the menu bar and the frame, the reverse of ClientHeight.
    SetHeight(value + FormView()->MenuBarHeight() + frame.top() + frame.bottom());
}

TPoint TCustomForm::ClientOrigin() const
{
    const QPoint origin = ClientView()->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

bool TCustomForm::KeepsBackBuffer() const
{
    return ChildReadsSurface();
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

Qt::WindowFlags TCustomForm::WindowFlagsOf(TFormBorderStyle borderStyle, TFormStyle formStyle)
{
    // A window that stays on top belongs to the main window (see OwnerView); only an owned
    // window type makes the window manager keep it above its owner.
    const Qt::WindowFlags plain = formStyle == fsStayOnTop ? Qt::Dialog : Qt::Window;
    switch (borderStyle) {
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
    // Qt hides a widget when setWindowFlags changes its flags, so visibility is read first and the
    // window is shown again afterwards.
    const bool visible = View()->isVisible();
    View()->setWindowFlags(WindowFlagsOfStyle());
    placement_.KindChanged(QRectOf(BoundsRect()));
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
    const QMargins frame = placement_.Frame();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // Constraints are outer sizes while the view lies inside the frame, so the frame is taken off;
    // minimums stop at 0, and a maximum of 0 or less sets no limit.
    View()->setMinimumSize(
        std::max(0, value.MinWidth - frameWidth), std::max(0, value.MinHeight - frameHeight));
    View()->setMaximumSize(value.MaxWidth > 0 ? value.MaxWidth - frameWidth : QWIDGETSIZE_MAX,
        value.MaxHeight > 0 ? value.MaxHeight - frameHeight : QWIDGETSIZE_MAX);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == menu_)
        return;
    // The old menu leaves the bar before the new one enters it; the layout and client resize
    // follow because the bar's presence changes the client height.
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

void TCustomForm::SetPosition(TPosition value)
{
    position_ = value;
    placement_.LeaveFirstPlaceToSystem(value == poDefault);
}

void TCustomForm::BoundsChanged()
{
    // While OuterChanged applies geometry the window system reported, the bounds are not sent back
    // to the placement.
    if (!outerReported_)
        placement_.MoveTo(QRectOf(BoundsRect()));
    TWinControl::BoundsChanged();
}

void TCustomForm::ClientAreaAsked()
{
    FormView()->Layout();
}

void TCustomForm::ViewGeometryChanged()
{
    if (!Destroying())
        placement_.GeometryChanged();
}

void TCustomForm::OuterChanged(const QRect& outer)
{
    if (Destroying())
        return;
    const bool resized = outer.width() != Width() || outer.height() != Height();
    // std::exchange keeps the earlier value, so a nested report puts the flag back as it was
    // instead of clearing it.
    const bool wasReported = std::exchange(outerReported_, true);
    Application->Guard(
        [&] { SetBoundsByParent(outer.x(), outer.y(), outer.width(), outer.height()); });
    outerReported_ = wasReported;
    // Runs after the new bounds are in place, so the client size it compares is the one they give.
    Application->Guard([this] { CheckClientResized(); });
    // A frame of another size leaves the client area as it was, but a control laid out against
    // the whole window (a picture centred on it) lays itself out again as it repaints.
    if (resized)
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->Invalidate();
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
        // A 320x240 form on a work area at 0,0 of 1920x1040 gets left 800 and top 400.
        SetBounds(area.Left + (area.Width() - Width()) / 2,
            area.Top + (area.Height() - Height()) / 2, Width(), Height());
    };
    switch (position_) {
    case poScreenCenter:
        centreOn(work);
        break;
    case poMainFormCenter: {
        TCustomForm* main = Application->MainForm();
        // The main form itself, or any form while there is no main form, is centred on the work
        // area instead.
        centreOn(main && main != this ? main->BoundsRect() : work);
        break;
    }
    case poDefault:
        // Without a window manager nothing would place the window; put it where one would.
        if (!Desk::HasWindowManager())
            centreOn(work);
        break;
    default:
        break;
    }
}

Qt::WindowState TCustomForm::ViewState() const
{
    switch (windowState_) {
    case wsMaximized:
        return Qt::WindowMaximized;
    case wsMinimized:
        return Qt::WindowMinimized;
    default:
        return Qt::WindowNoState;
    }
}

QWidget* TCustomForm::OwnerView() const
{
    // Above the main window only, not above other programs, and hidden and shown with it by
    // the window manager.
    const TCustomForm* main = Application->MainForm();
    // Only a stay-on-top form that is not the main form, and only while a main form exists, gets
    // an owner.
    return formStyle_ == fsStayOnTop && main && main != this ? main->View() : nullptr;
}

void TCustomForm::ShowView()
{
    placement_.ChangeState(ViewState(), OwnerView());
}

void TCustomForm::VisibleChanged()
{
    if (Visible()) {
        // Placing by Position happens only before the first show; later shows keep wherever the
        // window was.
        if (!placement_.ShownOnce())
            PlaceBeforeFirstShow();
        placement_.Show(QRectOf(BoundsRect()), ViewState(), OwnerView());
        Screen->ActivateForm(this);
    } else {
        placement_.Hide();
        Screen->FormHidden(this);
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    // Activates even a form that was already visible, where setting visibility would change
    // nothing.
    Screen->ActivateForm(this);
}

void TCustomForm::Close()
{
    // The default is caHide; OnClose may set caNone to keep the form open. Closing the main form
    // ends the application instead of hiding it.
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
    // Focus goes to the remembered control only if activation left this form active.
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
    // A control on another form is ignored; null clears the active control.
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
    // Moving from B to C, both inside panel A: B gets CM_EXIT, C gets CM_ENTER, and A gets neither
    // since it holds both.
    for (TWinControl* c = old; c && c != this && !holds(c, control); c = c->Parent())
        Application->Guard([c] { c->Perform(CM_EXIT); });
    std::vector<TWinControl*> entered;
    for (TWinControl* c = control; c && c != this && !holds(c, old); c = c->Parent())
        entered.push_back(c);
    // Stops early when an exit or enter handler moved the focus elsewhere, so no control is
    // entered for a focus it no longer has.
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

QAccessible::Role TCustomForm::AccessibleRole() const
{
    // Without an Application every form reports the Dialog role.
    return Application && Application->MainForm() == this ? QAccessible::Window
                                                          : QAccessible::Dialog;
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
        // Result is 1 when Broadcast reports that some control answered the key, else 0.
        message.Result = Broadcast(this, CM_DIALOGKEY, message.WParam) ? 1 : 0;
        break;
    default:
        TWinControl::WndProc(message);
        break;
    }
}
