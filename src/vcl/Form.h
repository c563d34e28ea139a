#pragma once
// Top-level windows: caption, border and stay-on-top styles, position, state, constraints,
// outer versus client size, activation, focus and closing.

#include "vcl/WinControl.h"
#include "vcl/desktop/WindowPlacement.h"

class TFormView;
class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Sizes of the whole window, frame and caption included; 0 means no limit.
struct TSizeConstraints
{
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

constexpr unsigned CM_DIALOGKEY = CM_BASE + 50; // WParam: Qt key; a control that acts sets Result 1

class TCustomForm : public TWinControl, private TPlacementListener
{
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    QWidget* ClientView() const override;
    // Left, Top, Width and Height are the whole window's, frame and caption included.
    int ClientWidth() const override;
    int ClientHeight() const override;
    TPoint ClientOrigin() const override;
    // A window's client area is large: it keeps no back buffer unless a windowless child
    // reads the surface beneath it.
    bool KeepsBackBuffer() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return formStyle_; }
    // The kind of window a form of these styles is, for the window system.
    static Qt::WindowFlags WindowFlagsOf(TFormBorderStyle borderStyle, TFormStyle formStyle);
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);
    const TSizeConstraints& Constraints() const { return constraints_; }
    void SetConstraints(const TSizeConstraints& value);
    // A window here never scrolls its client area: the setting is taken and changes nothing.
    void SetAutoScroll(bool) { }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    // Shows the window, brings it to the front and activates it.
    void Show();
    // Runs OnClose, then hides the window (the main window's close ends the program).
    void Close();
    bool Active() const;
    // The window's client area has been painted at least once.
    bool Painted() const { return painted_; }
    // The shown window stands elsewhere, or at another size, than the program put it last: the
    // user (or the window manager) chose its place.
    bool PlacedByUser() const { return placement_.PlacedByUser(); }
    // The shown window stands as it was shown, maximised when it was shown maximised: the
    // window manager may first map it at its normal size.
    bool StandsAsShown() const { return placement_.StandsAsShown(); }
    // Activates the window and gives the focus to its focused control.
    void SetFocus() override;
    TWinControl* ActiveControl() const { return activeControl_; }
    // Makes control the focused control and activates the window.
    void FocusControl(TWinControl* control);
    // Moves the form's focus to control: the controls left get CM_EXIT, those entered CM_ENTER.
    void SetFocusedControl(TWinControl* control);

    // Runs after the form and its components have been built: raises OnCreate.
    void AfterConstruction();

    void WndProc(TMessage& message) override;
    // The main window is a frame, every other window a dialog.
    QAccessible::Role AccessibleRole() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;

protected:
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void ApplyColor() override;
    void ApplyFont() override;
    void SurfacePainted() override { painted_ = true; }

public:
    // Layer bookkeeping: Qt tells of a move or a resize of the window.
    void ViewGeometryChanged();
    // Layer bookkeeping: control is going away.
    void ControlDestroyed(TControl* control);

private:
    TFormView* FormView() const;
    Qt::WindowFlags WindowFlagsOfStyle() const { return WindowFlagsOf(borderStyle_, formStyle_); }
    void ApplyWindowFlags();
    void PlaceBeforeFirstShow();
    Qt::WindowState ViewState() const;
    void ShowView();
    // The window this one belongs to, if any: a stay-on-top window belongs to the main window.
    QWidget* OwnerView() const;
    void ClientAreaAsked() override;
    void OuterChanged(const QRect& outer) override;

    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDefault;
    TWindowState windowState_ = wsNormal;
    TSizeConstraints constraints_;
    TMainMenu* menu_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    bool painted_ = false;
    bool outerReported_ = false; // bounds being set from the placement's report
    TWindowPlacement placement_;
};

class TForm : public TCustomForm
{
    VCL_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};
