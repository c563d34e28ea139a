/*
 * Paints a panel as a one-pixel outer bevel and then fills whatever the bevel leaves with Color.
 * SetBevelOuter repaints only when the cut actually changes.
 */
#include "vcl/CustomPanel.h"

namespace {
constexpr TColor clBtnHighlight = 0xFFFFFF;
constexpr TColor clBtnShadow = 0xA0A0A0;
} // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    Invalidate();
}

void TCustomPanel::DrawBevel(TRect& rect, TBevelCut cut)
{
    if (cut == bvNone)
        return;
    TCanvas& canvas = Canvas();
    // Raised puts the highlight colour on the top and left edges and the shadow colour on the
    // bottom and right; lowered swaps them.
    const TColor topLeft = cut == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = cut == bvRaised ? clBtnShadow : clBtnHighlight;
    canvas.Brush().SetColor(topLeft);
    canvas.FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1));
    canvas.FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom));
    canvas.Brush().SetColor(bottomRight);
    canvas.FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
    canvas.FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom));
    // Shrinks rect one pixel on each side so the fill leaves the bevel alone; a 185x41 panel fills
    // 183x39 from (1,1).
    rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
}

void TCustomPanel::Paint()
{
    TCanvas& canvas = Canvas();
    // A solid brush makes FillRect cover each area completely.
    canvas.Brush().SetStyle(bsSolid);
    TRect rect = ClientRect();
    DrawBevel(rect, bevelOuter_);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
}
