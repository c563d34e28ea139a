#pragma once
// The canvas: pens, brush and font drawing on a QImage, or through a QPainter on any Qt paint
// device (a printer, a PDF file).
//
// A box (X1, Y1, X2, Y2) covers columns X1..X2-1 and rows Y1..Y2-1. A one-pixel pen outlines
// the outermost pixels of the box's shape and the brush fills the rest; a wider pen is centred
// on the box's edges; the clear pen draws no outline and the brush then fills the whole shape.
// On an image nothing is antialiased. Through a painter the same shapes are drawn as exact
// geometry in the painter's coordinates, which the painter's transform may scale: a pixel there
// is a unit square, so a one-pixel outline covers the outermost unit squares of the box.

#include "vcl/Font.h"
#include "vcl/GraphicsObjects.h"
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;
class TGraphic;

// How TextRect sets text in its rectangle.
enum TTextFormats : unsigned {
    tfWordBreak = 1, // broken into lines at word boundaries to fit the width
    tfCalcRect = 2, // nothing drawn: the rectangle is fitted to the text instead
    tfCenter = 4, // lines centred
    tfRight = 8, // lines right-aligned
};
using TTextFormat = unsigned;

// Draws on a QImage (Format_RGB32 or ARGB32) or through a painter. While bound to a control's
// paint pass, the canvas draws through an origin offset and is clipped to the control's area.
class TCanvas : public TObject
{
    VCL_CLASS(TCanvas, TObject)
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Directs drawing into image, with (0, 0) of the canvas at origin of the image, clipped to
    // clip (image coordinates; an empty clip means the whole image). Holds no painter: each
    // drawing call paints and finishes.
    void Bind(QImage* image, QPoint origin = {}, QRect clip = {});
    // Directs drawing through painter, which stays the caller's and must be active while the
    // canvas draws; origin and clip are in the painter's coordinates as they are at each call.
    // Every call leaves the painter's state as it found it. Pixels cannot be read back.
    void Bind(QPainter* painter, QPoint origin = {}, QRect clip = {});
    // Draws where surface draws, with (0, 0) at offset of surface's coordinates, clipped to
    // clip there (an empty clip: surface's own clip).
    void BindWithin(const TCanvas& surface, QPoint offset, QRect clip);
    void Unbind();
    QImage* Image() const { return image_; }
    QPainter* Painter() const { return painter_; }
    QPoint Origin() const { return origin_; }

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Part of the ellipse inscribed in (x1, y1, x2, y2), counter-clockwise as seen on the screen
    // from where the ray from the centre towards (x3, y3) meets it to where the ray towards
    // (x4, y4) meets it; the same ray twice draws the whole ellipse.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(const TRect& rect); // brush only, no outline
    // Text with its top-left corner at (x, y), in the font's colour; on the brush colour
    // unless the brush is clear.
    void TextOut(int x, int y, const String& text);
    // Text set in rect, in the font's colour on a transparent background; line breaks in text
    // start new lines. With tfCalcRect rect's bottom (and, unless broken at words, its right)
    // becomes the edge the text reaches.
    void TextRect(TRect& rect, const String& text, TTextFormat format);
    int TextWidth(const String& text);
    int TextHeight(const String& text);

    // Canvas coordinates; outside the image, or through a painter: 0xFFFFFFFF.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic); // null or empty graphic: nothing
    // A plain block copy (no blending) of source's rect to dest on this canvas; scaled (nearest
    // pixel) when the sizes differ.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Puts image into rect, scaled (nearest pixel) when the sizes differ; used by the graphics.
    void DrawImage(const TRect& rect, const QImage& image);

private:
    bool CanDraw() const;
    QRect ClipRect() const; // image (or painter) coordinates; empty: no clip of its own
    void Prepare(QPainter& painter) const;
    // Runs draw with a painter prepared for the origin and clip: a new one on the image, or the
    // bound painter, whose state is restored afterwards.
    template<typename DrawFn> void WithPainter(DrawFn draw);
    // The outline path of a box for a pen of that width (see PathRect in Canvas.cpp).
    QRectF ShapeRect(const QRect& box, int penWidth) const;
    template<typename DrawFn> void DrawShape(int x1, int y1, int x2, int y2, DrawFn draw);
    // A rounded box on the image, device pixel by device pixel.
    void RoundRectPixels(const QRect& box, int x3, int y3);
    void Blit(const QImage& source, const QRect& from, const QRect& to);
    void CopyBlock(const QImage& source, const QRect& from, const QRect& to);

    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    QPoint origin_;
    QRect clip_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
};

// Binds a canvas for as long as it lives, so that a paint that raises leaves it unbound.
class TCanvasBinding
{
public:
    TCanvasBinding(TCanvas& canvas, QImage* image, QPoint origin, QRect clip) : canvas_(canvas)
    {
        canvas_.Bind(image, origin, clip);
    }
    TCanvasBinding(TCanvas& canvas, QPainter* painter, QPoint origin = {}, QRect clip = {})
        : canvas_(canvas)
    {
        canvas_.Bind(painter, origin, clip);
    }
    TCanvasBinding(TCanvas& canvas, const TCanvas& surface, QPoint offset, QRect clip)
        : canvas_(canvas)
    {
        canvas_.BindWithin(surface, offset, clip);
    }
    ~TCanvasBinding() { canvas_.Unbind(); }
    TCanvasBinding(const TCanvasBinding&) = delete;
    TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
    TCanvas& canvas_;
};
