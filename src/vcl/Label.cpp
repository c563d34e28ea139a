/*
 * Paints a caption over the label's own colour. When auto-size is on, a change of caption or font
 * resizes the label to the text's advance width and line height.
 */
#include "vcl/Label.h"
#include <QFontMetrics>

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value)
{
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::FontChanged()
{
    AdjustBounds();
    Invalidate();
}

void TLabel::AdjustBounds()
{
    if (!autoSize_)
        return;
    const QFontMetrics metrics(Font().ToQFont());
    int width = metrics.horizontalAdvance(Caption());
    const int height = metrics.height();
    int left = Left();
    // Example: a right-justified label at left 100, width 65, with text 40 wide, moves to left
    // 125, so its right edge stays at 165.
    if (Align() == alTop || Align() == alBottom)
        width = Width();
    else if (alignment_ == taRightJustify)
        left = Left() + Width() - width;
    SetBounds(left, Top(), width, height);
}

void TLabel::Paint()
{
    TCanvas& canvas = Canvas();
    // The background is filled first; the brush is then made clear so the text is drawn without a
    // box behind it.
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(Font());
    const int textWidth = canvas.TextWidth(Caption());
    int x = 0;
    if (alignment_ == taRightJustify)
        x = Width() - textWidth;
    else if (alignment_ == taCenter)
        x = (Width() - textWidth) / 2;
    canvas.TextOut(x, 0, Caption());
}
