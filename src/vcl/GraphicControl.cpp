/*
 * Binds the control's canvas to a target only for the length of one Paint call, so the canvas is
 * unbound between passes.
 */
#include "vcl/GraphicControl.h"
#include <QImage>
#include <QRect>

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) { }

void TGraphicControl::PaintIn(QImage& buffer, const QRect& clip, QPoint offset)
{
    // Example: at (10,10), 50x20, offset (5,5), drawing starts at buffer (5,5), clipped to the
    // overlap.
    const QRect area = QRect(Left(), Top(), Width(), Height()) & clip;
    const TCanvasBinding binding(
        canvas_, &buffer, QPoint(Left(), Top()) - offset, area.translated(-offset));
    Paint();
}

void TGraphicControl::PaintOn(const TCanvas& surface, TPoint at)
{
    if (Width() <= 0 || Height() <= 0)
        return;
    const TCanvasBinding binding(
        canvas_, surface, QPoint(at.X, at.Y), QRect(at.X, at.Y, Width(), Height()));
    Paint();
}
