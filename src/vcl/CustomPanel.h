#pragma once
// A plain panel: an outer bevel and its Color. No panel of the program has a caption, so none
// is drawn.

#include "vcl/CustomControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TCustomPanel : public TCustomControl
{
    VCL_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);

    void Paint() override;

private:
    // Draws a one-pixel bevel of the given cut around rect and moves rect inside it.
    void DrawBevel(TRect& rect, TBevelCut cut);

    TBevelCut bevelOuter_ = bvRaised;
};

class TPanel : public TCustomPanel
{
    VCL_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};
