/*
 * Sets up a topic panel as hidden, without bevel and 194 by 100, and applies the radio-group rule
 * to its two-pin jumpers.
 */
#include "setupctrls/RadioPanel.h"
#include "setupctrls/TwoJumper.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner)
{
    SetAnchors(akLeft | akTop);
    SetBevelOuter(bvNone);
    SetBounds(Left(), Top(), 194, 100);
    SetVisible(false);
}

void TRadioPanel::SetFinalAnchors(TAnchors value)
{
    // Until a popup takes the panel in, the anchors are only stored.
    if (inPopup_)
        SetAnchors(value);
    finalAnchors_ = value;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    bool changed = false;
    for (int i = 0; i < ControlCount(); ++i) {
        // Only the class itself belongs to the group, not classes derived from it.
        auto* member = ClassNamed<TTwoJumper>(Controls(i));
        if (!member)
            continue;
        // A jumper that is not a member leaves every member open.
        const bool closed = member == jumper;
        if (member->Closed() != closed)
            changed = true;
        member->SetClosed(closed);
    }
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}
