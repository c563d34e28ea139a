/*
 * Draws the pieces of a setup sheet through a canvas bound to a painter: word-broken text that is
 * measured before it is drawn, numbered discs with their leader lines, the board photograph with
 * each marker's shading, and figures of a panel's controls. DrawLeader and DrawPanelFigure draw on
 * the painter directly, so they add the canvas's Origin themselves. RingedPhotograph renders at
 * ratio device pixels per canvas pixel, so each marker is shaded on the finer pixels.
 */
#include "setupctrls/SheetDrawing.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "vcl/Bitmap.h"
#include <QPainter>

namespace {

constexpr TColor kOutline = 0x404040;

// Dark numbers on light discs, light ones on dark discs.
TColor NumberColour(TColor disc)
{
    const QColor colour = ToQColor(disc);
    // The weights add to 1000, so luminance runs from 0 to 255; yellow (255, 255, 0) gives 225930
    // / 1000 = 225, above 140, so its number is black.
    const int luminance = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
    return luminance > 140 ? clBlack : clWhite;
}

// A device-pixel rectangle of an image drawn at ratio device pixels per logical one.
QRect DevicePixels(const TRect& logical, qreal ratio)
{
    // Each value is rounded on its own, so at ratio 1.5 a Left of 3 becomes qRound(4.5) = 5.
    return QRect(qRound(logical.Left * ratio), qRound(logical.Top * ratio),
        qRound(logical.Width() * ratio), qRound(logical.Height() * ratio));
}

} // namespace

void UseSheetFont(TCanvas& canvas, int points, TFontStyles style, TColor colour)
{
    TFont& font = canvas.Font();
    font.SetName(QStringLiteral("Tahoma"));
    font.SetSize(points);
    font.SetStyle(style);
    font.SetColor(colour);
}

int SheetText(
    TCanvas& canvas, TPoint at, int width, const String& text, bool draw, TTextFormat align)
{
    TRect box = Bounds(at.X, at.Y, width, 0);
    // With tfCalcRect nothing is drawn: box takes the wrapped text's height, and the drawing call
    // below reuses that box.
    canvas.TextRect(box, text, tfWordBreak | tfCalcRect);
    if (draw)
        canvas.TextRect(box, text, tfWordBreak | align);
    return box.Height();
}

void DrawNumberBadge(TCanvas& canvas, TPoint centre, int diameter, int number, TColor colour)
{
    const int left = centre.X - diameter / 2;
    const int top = centre.Y - diameter / 2;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(kOutline);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(colour);
    canvas.Ellipse(left, top, left + diameter, top + diameter);
    UseSheetFont(canvas, 9, fsBold, NumberColour(colour));
    const String text = QString::number(number);
    TRect box = Bounds(left, top, diameter, 0);
    canvas.TextRect(box, text, tfCalcRect);
    // Centres the text vertically: with a text height of 14, the box's top is centre.Y - 7.
    box = Bounds(left, centre.Y - box.Height() / 2, diameter, box.Height());
    canvas.TextRect(box, text, tfCenter);
}

void DrawLeader(TCanvas& canvas, TPoint from, TPoint to)
{
    QPainter& painter = *canvas.Painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(kOutline), 1));
    // The painter knows nothing of the canvas's origin, so it is added here to keep canvas
    // coordinates.
    painter.drawLine(
        canvas.Origin() + QPoint(from.X, from.Y), canvas.Origin() + QPoint(to.X, to.Y));
    painter.restore();
}

QImage RingedPhotograph(
    TBoardImage& board, const std::vector<TBoardHighlight*>& markers, qreal ratio)
{
    TBitmap photograph;
    photograph.SetSize(board.ClientWidth(), board.ClientHeight(), ratio);
    {
        // Through a painter, so that the picture is scaled smoothly to the finer pixels.
        QPainter painter(&photograph.Image());
        // This painter must end, at the closing brace, before the loop below paints on the same
        // image through photograph's own canvas.
        TCanvas canvas;
        canvas.Bind(&painter);
        canvas.Brush().SetColor(board.Color());
        canvas.FillRect(board.ClientRect());
        canvas.StretchDraw(board.PictureRect(), board.Picture().Graphic());
    }
    for (const TBoardHighlight* marker : markers) {
        // Each marker's area is copied from the finished picture. Its ratio is then set, so
        // DrawImage draws it back at the marker's logical size.
        QImage area = photograph.Image().copy(DevicePixels(marker->BoundsRect(), ratio));
        marker->ShadeNormalLook(area);
        area.setDevicePixelRatio(ratio);
        photograph.Canvas().DrawImage(marker->BoundsRect(), area);
    }
    return photograph.Image();
}

TRect DrawnArea(const TRadioPanel& panel)
{
    QRect area;
    for (int i = 0; i < panel.ControlCount(); ++i) {
        const TControl* control = panel.Controls(i);
        // Uniting with the empty QRect it starts as gives the first control's rectangle; with no
        // such control the area stays empty.
        if (!control->IsWindowed() && control->Visible())
            area |= QRect(control->Left(), control->Top(), control->Width(), control->Height());
    }
    // Right and Bottom are left plus width and top plus height, one past QRect's inclusive right()
    // and bottom().
    return Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

void DrawPanelFigure(TCanvas& canvas, TRadioPanel& panel, TRect area, TPoint at, double zoom)
{
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clGray);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(panel.Color());
    canvas.Rectangle(
        at.X, at.Y, at.X + qRound(area.Width() * zoom), at.Y + qRound(area.Height() * zoom));

    QPainter& painter = *canvas.Painter();
    painter.save();
    painter.translate(canvas.Origin() + QPoint(at.X, at.Y));
    painter.scale(zoom, zoom);
    TCanvas figure;
    // With the painter moved to at and scaled, an origin of minus area's top-left puts that corner
    // at at.
    figure.Bind(&painter, QPoint(-area.Left, -area.Top));
    for (int i = 0; i < panel.ControlCount(); ++i) {
        // Only windowless controls that paint themselves are drawn; windowed ones are skipped.
        auto* control = dynamic_cast<TGraphicControl*>(panel.Controls(i));
        if (control && control->Visible())
            control->PaintOn(figure, {control->Left(), control->Top()});
    }
    painter.restore();
}
