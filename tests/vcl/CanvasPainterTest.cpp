// The canvas drawing through a painter, as on a printer: the shapes it draws on an image, as
// geometry that the painter's transform scales.
#include "vcl/Canvas.h"
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Both helpers below turn each canvas pixel into a kScale by kScale block of device pixels, so
// their images can be compared directly.
constexpr int kScale = 4; // device pixels per canvas pixel through the painter
constexpr QRgb kBackground = qRgb(0x12, 0x34, 0x56);
// TColor keeps red in the low byte: the pen 0x000000C0 is QRgb 0xC00000 and the brush 0x00C08040
// is QRgb 0x4080C0, the two plain colours the blend count below leaves out.
constexpr TColor kPenColour = 0x000000C0;
constexpr TColor kBrushColour = 0x00C08040;

using Drawing = std::function<void(TCanvas&)>;

void Colour(TCanvas& canvas)
{
    canvas.Pen().SetColor(kPenColour);
    canvas.Brush().SetColor(kBrushColour);
}

// A drawing on a w x h image, scaled up to kScale pixels per pixel.
QImage OnImage(int w, int h, const Drawing& draw, QPoint origin = {}, QRect clip = {})
{
    // The drawing is made at canvas resolution and then enlarged by nearest-pixel scaling, so
    // every canvas pixel becomes a flat kScale x kScale block, the same grid ThroughPainter draws
    // on.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    TCanvas canvas;
    canvas.Bind(&image, origin, clip);
    Colour(canvas);
    draw(canvas);
    return image.scaled(w * kScale, h * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The same drawing through a painter that scales it kScale times.
QImage ThroughPainter(int w, int h, const Drawing& draw, QPoint origin = {}, QRect clip = {})
{
    // The image is kScale times larger and the painter's transform scales every coordinate, as a
    // device of higher resolution would.
    QImage image(w * kScale, h * kScale, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    TCanvas canvas;
    canvas.Bind(&painter, origin, clip);
    Colour(canvas);
    draw(canvas);
    return image;
}

// The bounding box of what was drawn, in canvas pixels (device pixels over kScale).
QRect InkBounds(const QImage& image)
{
    // bounds is the union of every pixel not in the background colour. Left and top divide down,
    // the exclusive right and bottom round up: device columns 8 to 15 give left 8 / 4 = 2 and end
    // (15 + 4) / 4 = 4, width 2. An image with no ink gives QRect(0, 0, 0, 0).
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBackground)
                bounds |= QRect(x, y, 1, 1);
    return QRect(bounds.left() / kScale, bounds.top() / kScale,
        (bounds.right() + kScale) / kScale - bounds.left() / kScale,
        (bounds.bottom() + kScale) / kScale - bounds.top() / kScale);
}

QString FirstDifference(const QImage& a, const QImage& b)
{
    // Walks a's size and names the first pixel where b differs, colours in hexadecimal; an empty
    // string when they match.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("device pixel %1, %2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
    return {};
}

} // namespace

TEST(CanvasThroughAPainter, BoxesCoverTheSamePixelSquaresAsOnAnImage)
{
    struct Case
    {
        const char* name;
        Drawing draw;
        QPoint origin;
        QRect clip;
    };
    // Each case is drawn both ways and the two images must match pixel for pixel. In the last one
    // the origin (5, 2) moves the pixel set at (8, 4) to (13, 6), below the clip's last row 5, so
    // it must stay undrawn both ways.
    const Case cases[] = {
        {"outline and fill", [](TCanvas& c) { c.Rectangle(2, 3, 12, 9); }, {}, {}},
        {"corners given the other way round", [](TCanvas& c) { c.Rectangle(12, 9, 2, 3); }, {}, {}},
        {"clear pen: the fill reaches the box's edge",
            [](TCanvas& c) {
                c.Pen().SetStyle(psClear);
                c.Rectangle(2, 3, 12, 9);
            },
            {}, {}},
        {"clear brush: the outline alone",
            [](TCanvas& c) {
                c.Brush().SetStyle(bsClear);
                c.Rectangle(2, 3, 12, 9);
            },
            {}, {}},
        {"one pixel box", [](TCanvas& c) { c.Rectangle(4, 4, 5, 5); }, {}, {}},
        {"brush only", [](TCanvas& c) { c.FillRect(Rect(1, 1, 5, 7)); }, {}, {}},
        {"single pixel", [](TCanvas& c) { c.SetPixel(3, 4, kPenColour); }, {}, {}},
        {"through the origin, clipped",
            [](TCanvas& c) {
                c.Rectangle(-2, -1, 9, 5);
                c.SetPixel(8, 4, 0x00FF00);
            },
            QPoint(5, 2), QRect(4, 1, 10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected = OnImage(16, 12, c.draw, c.origin, c.clip);
        const QImage drawn = ThroughPainter(16, 12, c.draw, c.origin, c.clip);
        EXPECT_TRUE(drawn == expected) << FirstDifference(drawn, expected).toStdString();
    }
}

TEST(CanvasThroughAPainter, RoundShapesFillTheirBoxExactly)
{
    struct Case
    {
        const char* name;
        Drawing draw;
        QRect box;
    };
    // Right and bottom are exclusive: Ellipse(3, 2, 17, 11) covers 17 - 3 = 14 columns and 11 - 2
    // = 9 rows.
    const Case cases[] = {
        {"ellipse", [](TCanvas& c) { c.Ellipse(3, 2, 17, 11); }, QRect(3, 2, 14, 9)},
        {"rounded box", [](TCanvas& c) { c.RoundRect(1, 1, 19, 13, 9, 9); }, QRect(1, 1, 18, 12)},
        {"pins without outline",
            [](TCanvas& c) {
                c.Pen().SetStyle(psClear);
                c.Ellipse(7, 6, 13, 12);
            },
            QRect(7, 6, 6, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InkBounds(ThroughPainter(22, 16, c.draw)), c.box);
        EXPECT_EQ(InkBounds(OnImage(22, 16, c.draw)), c.box) << "as on an image";
    }
}

TEST(CanvasThroughAPainter, CurvesAreSmoothedWhereAPreviewShowsThemInPixels)
{
    // Counts pixels in neither the background, pen nor brush colour; & 0xFFFFFF drops the alpha
    // byte that pixel() returns. Any such pixel is a blend of those colours along an edge.
    const auto blends = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                count
                    += pixel != (kBackground & 0xFFFFFF) && pixel != 0xC00000 && pixel != 0x4080C0;
            }
        return count;
    };
    const Drawing ellipse = [](TCanvas& c) { c.Ellipse(3, 2, 37, 29); };
    EXPECT_GT(blends(ThroughPainter(40, 32, ellipse)), 0);
    EXPECT_EQ(blends(OnImage(40, 32, ellipse)), 0) << "pixels on an image are exact";
}

TEST(CanvasThroughAPainter, LeavesThePaintersStateAsItFoundItAndReadsNoPixels)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    // The painter gets its own translation, pen, brush and clip before binding, so the checks
    // below show whether the canvas put each one back.
    painter.translate(3, 4);
    painter.setPen(QPen(Qt::green, 7));
    painter.setBrush(Qt::blue);
    painter.setClipRect(QRect(0, 0, 30, 30));
    const QTransform transform = painter.transform();
    TCanvas canvas;
    canvas.Bind(&painter, QPoint(5, 5), QRect(0, 0, 20, 20));
    canvas.Pen().SetWidth(3);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Arc(0, 0, 10, 10, 10, 5, 0, 5);
    canvas.TextOut(1, 1, QStringLiteral("text"));
    TRect box = Rect(0, 0, 30, 0);
    canvas.TextRect(box, QStringLiteral("text"), tfCalcRect);
    EXPECT_EQ(painter.transform(), transform);
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 7));
    EXPECT_EQ(painter.brush(), QBrush(Qt::blue));
    EXPECT_EQ(painter.clipBoundingRect(), QRectF(0, 0, 30, 30));
    // 0xFFFFFFFF is what Pixel answers while bound to a painter.
    EXPECT_EQ(canvas.Pixel(1, 1), 0xFFFFFFFFu) << "a painter's pixels cannot be read back";
    // The canvas is unbound before the painter ends.
    canvas.Unbind();
    painter.end();
    // The outline's top edge at canvas (5, 0) lands at device (5 + 5 + 3, 0 + 5 + 4) = (13, 9):
    // the canvas origin plus the painter's earlier translation.
    EXPECT_EQ(image.pixel(3 + 5 + 5, 4 + 5), qRgb(0, 0, 0)) << "the outline was drawn";
}

TEST(CanvasThroughAPainter, ACanvasWithinAnotherDrawsAtItsOffsetInsideBothClips)
{
    // inner is bound within surface: its origin and clip are given in surface coordinates, and it
    // draws only where both its own clip and surface's clip allow. Its fill reaches past its clip,
    // so the ink is the clips' intersection; outside's clip lies wholly beyond surface's, so its
    // fill leaves no ink.
    const Drawing withinSurface = [](TCanvas& surface) {
        TCanvas inner;
        inner.BindWithin(surface, QPoint(4, 2), QRect(3, 2, 6, 5));
        inner.Brush().SetColor(kBrushColour);
        inner.FillRect(Rect(-10, -10, 20, 20));
        TCanvas outside;
        outside.BindWithin(surface, QPoint(0, 0), QRect(30, 30, 4, 4)); // beyond the surface clip
        outside.Brush().SetColor(kPenColour);
        outside.FillRect(Rect(-40, -40, 40, 40));
    };
    // The surface draws at (1, 1) of its device, clipped to (2, 2)-(8, 12) there.
    for (const bool painter : {false, true}) {
        SCOPED_TRACE(painter ? "through a painter" : "on an image");
        // Surface's clip (2, 2, 6, 10) spans device columns 2 to 7; inner's clip, shifted by
        // surface's origin (1, 1), starts at (4, 3) and is 6 wide, so the intersection is 4
        // columns, 4 to 7.
        const QImage drawn = painter
            ? ThroughPainter(16, 16, withinSurface, QPoint(1, 1), QRect(2, 2, 6, 10))
            : OnImage(16, 16, withinSurface, QPoint(1, 1), QRect(2, 2, 6, 10));
        EXPECT_EQ(InkBounds(drawn), QRect(4, 3, 4, 5)) << "(1 + 3, 1 + 2)-(8, 1 + 7)";
    }
}

TEST(CanvasThroughAPainter, TextRectMeasuresTheLinesItDraws)
{
    const String text = QStringLiteral("one two three four five six seven eight nine ten");
    for (const bool painter : {false, true}) {
        SCOPED_TRACE(painter ? "through a painter" : "on an image");
        // measured starts 60 wide and 0 high, and tfWordBreak | tfCalcRect grows its bottom to fit
        // the broken lines; line starts empty, so tfCalcRect sets both width and height for the
        // one line.
        TRect measured = Rect(2, 3, 62, 3);
        TRect line = Rect(2, 3, 2, 3);
        int lineHeight = 0;
        int lineWidth = 0;
        const Drawing draw = [&](TCanvas& canvas) {
            canvas.Font().SetColor(clBlack);
            lineHeight = canvas.TextHeight(text);
            lineWidth = canvas.TextWidth(QStringLiteral("one two"));
            canvas.TextRect(measured, text, tfWordBreak | tfCalcRect);
            canvas.TextRect(line, QStringLiteral("one two"), tfCalcRect);
            // The text is drawn into a copy of the measured box, so measured keeps the size to
            // check against.
            TRect place = measured;
            canvas.TextRect(place, text, tfWordBreak);
        };
        const QImage drawn = painter ? ThroughPainter(80, 120, draw) : OnImage(80, 120, draw);
        EXPECT_EQ(measured.Left, 2);
        EXPECT_EQ(measured.Right, 62) << "a broken text keeps its width";
        EXPECT_GE(measured.Height(), 3 * lineHeight) << "broken into several lines";
        // A printer's fonts measure a little apart from the screen's.
        EXPECT_NEAR(line.Height(), lineHeight, 2) << "one line";
        EXPECT_NEAR(line.Width(), lineWidth, 3);
        const QRect ink = InkBounds(drawn);
        // All ink must fall inside the measured box and the lowest ink must pass the top of the
        // last line, so the measured height covers every drawn line.
        EXPECT_TRUE(QRect(2, 3, 60, measured.Height()).contains(ink))
            << ink.x() << ", " << ink.y() << " " << ink.width() << " x " << ink.height();
        EXPECT_GT(ink.bottom(), 3 + measured.Height() - lineHeight) << "the last line is drawn";
    }
}

// Corners wider than high cut more off the top row than off the side column, on a printer as
// on an image.
TEST(CanvasThroughAPainter, CornersKeepTheirWidthAndHeight)
{
    // The last two arguments give corners 24 wide and 8 high. From the box's top-left device
    // pixel, topInset walks right and sideInset walks down to the first non-background pixel; the
    // loop limits keep both inside the image.
    const Drawing box = [](TCanvas& c) { c.RoundRect(1, 1, 31, 21, 24, 8); };
    for (const bool printer : {true, false}) {
        SCOPED_TRACE(printer ? "through a painter" : "on an image");
        const QImage image = printer ? ThroughPainter(34, 24, box) : OnImage(34, 24, box);
        const int corner = kScale; // the box's top-left device pixel
        int topInset = 0;
        while (topInset < 24 * kScale && image.pixel(corner + topInset, corner) == kBackground)
            ++topInset;
        int sideInset = 0;
        while (sideInset < 20 * kScale && image.pixel(corner, corner + sideInset) == kBackground)
            ++sideInset;
        EXPECT_GT(topInset, sideInset)
            << topInset << " along the top, " << sideInset << " down the side";
    }
}
