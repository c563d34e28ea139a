#pragma once
// The screen: its size, the program's forms in their stacking order, and which one is active.

#include "vcl/Component.h"
#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <vector>

class TCustomForm;
class TControl;
class TWindowFrames;

class TScreen : public TComponent
{
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // The whole primary screen, in pixels.
    int Width() const;
    int Height() const;
    // The part of the primary monitor that windows may use (without panels and docks).
    TRect WorkAreaRect() const;
    // The monitor that shows the point (the nearest one when none does), whole.
    TRect MonitorAt(TPoint point) const;
    // The work area of the monitor that shows the point (of the nearest one when none does).
    TRect WorkAreaAt(TPoint point) const;
    // The bounds moved, as little as it takes, into the work area of the monitor that shows the
    // point: each direction on its own, a window sticking out on the left (top) is moved to the
    // area's left (top) edge, else one sticking out on the right (bottom) to end at that edge.
    TRect KeepInWorkArea(const TRect& bounds, TPoint point) const;

    // Every form of the program, visible or hidden, in creation order.
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(index); }

    TCustomForm* ActiveForm() const { return activeForm_; }
    // Makes form the active window (null: none); the old one gets WM_ACTIVATE WA_INACTIVE,
    // the new one WM_ACTIVATE WA_ACTIVE, each then CM_DEACTIVATE / CM_ACTIVATE.
    void ActivateForm(TCustomForm* form);

    // The visible control under a screen point: the topmost visible form there (stay-on-top
    // forms above the others), then the topmost child control at that point, disabled ones
    // included. Null when no form of the program is there.
    TControl* ControlAtScreen(TPoint point) const;
    // Forms on the screen (visible and not minimised), the topmost first.
    std::vector<TCustomForm*> FormsInStackingOrder() const;

    // Layer bookkeeping: the window system (de)activated a window of ours.
    void PlatformActivationChanged();
    // The frames the window manager draws around the forms.
    TWindowFrames& Frames() { return *frames_; }

private:
    friend class TCustomForm;

    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void BringFormToFront(TCustomForm* form);
    void FormHidden(TCustomForm* form);
    void RequestPlatformActivation();
    void RaiseInStackingOrder(TCustomForm* form);
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> stacking_; // bottom first
    TCustomForm* activeForm_ = nullptr;
    TCustomForm* requested_ = nullptr;
    QElapsedTimer requestAge_;
    bool activationQueued_ = false;
    QObject timerContext_; // cancels a queued activation when the screen goes
    std::unique_ptr<TWindowFrames> frames_;
};

// The pointer.
class TMouse
{
public:
    TPoint CursorPos() const;
};

extern TScreen* Screen;
extern TMouse* Mouse;
