/*
 * Builds the popup window of a marker and passes its events to that marker. BuildControls lays out
 * a status bar, Previous, Next and Done buttons whose clicks go to the marker, and a read-only
 * memo filled with the given lines, all anchored so they follow later resizing. WndProc turns
 * activation into the marker group's glow, closes the window on an Escape no control took, and
 * closes it when the pointer leaves while closeOnLeave_ is set.
 */
#include "setupctrls/PopupForm.h"
#include "setupctrls/BoardHighlight.h"
#include "vcl/Button.h"
#include "vcl/Memo.h"
#include "vcl/Screen.h"
#include "vcl/StatusBar.h"

TPopupForm::TPopupForm(TBoardHighlight* marker) : TForm(marker), marker_(marker) { }

TButton* TPopupForm::AddButton(
    const char* name, const char* caption, TRect bounds, TAnchors anchors)
{
    auto* button = new TButton(this);
    button->SetName(QString::fromLatin1(name));
    button->SetParent(this);
    button->SetCaption(QString::fromLatin1(caption));
    button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    button->SetAnchors(anchors);
    return button;
}

// Positions come from the client size at the time of the call, so the form needs its size first.
// From the bottom up: a 19-pixel status bar, buttons 25 high with tops at ch - 44, and the memo
// ending at ch - 50; e.g. ch 200 and memoHeight 58 put the memo's top at 92.
void TPopupForm::BuildControls(int memoHeight, const TStrings* lines)
{
    const int cw = ClientWidth();
    const int ch = ClientHeight();

    PopupStatus = new TStatusBar(this);
    PopupStatus->SetName(QStringLiteral("PopupStatus"));
    PopupStatus->SetParent(this);
    PopupStatus->SetBounds(0, ch - 19, cw, 19);
    PopupStatus->SetAnchors(akLeft | akRight | akBottom);
    PopupStatus->AddPanel().SetBevel(pbNone);

    PreviousButton
        = AddButton("PreviousButton", "Previous", Bounds(6, ch - 44, 58, 25), akLeft | akBottom);
    PreviousButton->OnClick = [this](TObject* sender) { marker_->PreviousClick(sender); };
    // Neither left nor right anchor: the button stays centred.
    NextButton
        = AddButton("NextButton", "Next", Bounds(Div(cw - 58, 2), ch - 44, 58, 25), akBottom);
    NextButton->OnClick = [this](TObject* sender) { marker_->NextClick(sender); };
    DoneButton
        = AddButton("DoneButton", "Done", Bounds(cw - 64, ch - 44, 58, 25), akRight | akBottom);
    DoneButton->OnClick = [this](TObject* sender) { marker_->DoneClick(sender); };

    StatusMemo = new TMemo(this);
    StatusMemo->SetName(QStringLiteral("StatusMemo"));
    StatusMemo->SetParent(this);
    StatusMemo->SetBounds(6, ch - 50 - memoHeight, cw - 12, memoHeight);
    StatusMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    StatusMemo->SetReadOnly(true);
    StatusMemo->SetScrollBars(ssVertical);
    if (lines)
        StatusMemo->Lines().Assign(*lines);
}

void TPopupForm::WndProc(TMessage& message)
{
    // Once the form or its marker is being destroyed, every message takes the default path, so no
    // handler reaches the marker.
    if (Destroying() || marker_->Destroying()) {
        TForm::WndProc(message);
        return;
    }
    switch (message.Msg) {
    case WM_ACTIVATE:
        // The group's markers glow while this window is active; the platform's own
        // activation handling of forms is skipped.
        marker_->SetPopupActive(message.WParam != WA_INACTIVE, true);
        message.Result = 0;
        return;
    case CM_DIALOGKEY:
        // Escape, when no control takes it, closes the window as its close box does.
        TForm::WndProc(message);
        if (message.Result == 0 && message.WParam == Qt::Key_Escape) {
            Close();
            message.Result = 1;
        }
        return;
    case CM_MOUSELEAVE: {
        // A leave message may arrive while the pointer is still within the window's bounds; only a
        // pointer outside them closes the window.
        const TPoint pointer = Mouse->CursorPos();
        const bool inside = BoundsRect().Contains(pointer.X, pointer.Y);
        if (!inside && closeOnLeave_) {
            Close();
            return;
        }
        break;
    }
    default:
        break;
    }
    TForm::WndProc(message);
}
