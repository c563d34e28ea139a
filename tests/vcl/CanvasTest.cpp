/*
 * Tests TCanvas drawing on a QImage pixel by pixel. Each test builds a Surface (an image filled
 * with a known background and bound to a canvas), draws shapes, text, pixels or copies, and
 * compares what it reads back with the pixels the drawing should cover. Surface packs image pixels
 * into TColor so they compare directly with the pen, brush and background constants. Its helpers
 * give ink bounds, colour counts and a 3 x 3 neighbourhood probe. Table-driven tests run each case
 * under SCOPED_TRACE and report only the first wrong pixel while counting all of them, so a broken
 * case gives one message and a total.
 */
#include "vcl/Canvas.h"
#include "GraphicTestData.h"
#include "vcl/Bitmap.h"
#include <QFontMetrics>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Equals the Surface fill qRgb(0x12, 0x34, 0x56) once PixelAt packs red into the low byte: 0x12 |
// 0x34 << 8 | 0x56 << 16 = 0x563412.
constexpr TColor kBackground = 0x00563412; // marks pixels nobody drew on
constexpr TColor kPenColour = 0x000000C0;
constexpr TColor kBrushColour = 0x00C08040;

// An image filled with the background colour and a canvas bound to it.
struct Surface
{
    // ratio device pixels per pixel of the canvas.
    Surface(int width, int height, QPoint origin = {}, QRect clip = {}, int ratio = 1)
        : image(width * ratio, height * ratio, QImage::Format_RGB32)
    {
        // The image is width * ratio by height * ratio device pixels, but the canvas works in
        // width by height pixels; a 20 x 16 surface at ratio 2 is a 40 x 32 image.
        image.setDevicePixelRatio(ratio);
        image.fill(qRgb(0x12, 0x34, 0x56));
        // Canvas coordinates are image coordinates minus the origin, which InkBounds undoes with
        // translated(-Origin()); an empty clip is passed through unchanged.
        canvas.Bind(&image, origin, clip);
        // Pen, brush and background all differ, so every pixel read back tells which of the three
        // painted it.
        canvas.Pen().SetColor(kPenColour);
        canvas.Brush().SetColor(kBrushColour);
    }

    // Bounding box, in canvas coordinates, of the pixels that differ from the background.
    QRect InkBounds() const
    {
        // A default QRect is null and |= with a null rect yields the other operand, so the result
        // stays empty when nothing was drawn.
        QRect bounds;
        // Scans device pixels, so at a ratio above one the bounds come out in device pixels,
        // shifted only by the canvas origin.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelAt(x, y) != kBackground)
                    bounds |= QRect(x, y, 1, 1);
        return bounds.translated(-canvas.Origin());
    }

    // Image coordinates.
    TColor PixelAt(int x, int y) const
    {
        const QRgb rgb = image.pixel(x, y);
        // Orders red, green and blue from the low byte up, the layout the TColor constants here
        // are written in.
        return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
    }

    // Counts device pixels exactly equal to colour; antialiased shades of it are not counted.
    int Count(TColor colour) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += PixelAt(x, y) == colour;
        return count;
    }

    // True when some pixel within one pixel of (x, y) (canvas coordinates) has colour.
    bool Near(double x, double y, TColor colour)
    {
        // Rounds a computed curve point to the nearest pixel, and the 3 x 3 search then forgives
        // one pixel of rounding in either direction; reads go through canvas.Pixel, so coordinates
        // are canvas ones.
        const int cx = int(std::lround(x));
        const int cy = int(std::lround(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.Pixel(cx + dx, cy + dy) == colour)
                    return true;
        return false;
    }

    QImage image;
    TCanvas canvas;
};

// x1..y2 are passed to Rectangle as given; expectedPen and expectedBrush are the colours read
// back, which differ from penColour and brushColour only when a system colour is resolved.
struct RectangleCase
{
    const char* name;
    int x1, y1, x2, y2;
    TPenStyle penStyle;
    TBrushStyle brushStyle;
    TColor penColour, brushColour;
    TColor expectedPen, expectedBrush;
};

TEST(CanvasTest, RectangleOutlinesOutermostPixelsAndFillsTheRest)
{
    // In the clear-pen case expectedPen is never used, because the edge test below also requires a
    // pen style other than psClear.
    const std::vector<RectangleCase> cases = {
        {"solid pen, solid brush", 2, 3, 12, 9, psSolid, bsSolid, kPenColour, kBrushColour,
            kPenColour, kBrushColour},
        {"clear brush", 2, 3, 12, 9, psSolid, bsClear, kPenColour, kBrushColour, kPenColour,
            kBackground},
        {"clear pen fills the whole box", 2, 3, 12, 9, psClear, bsSolid, kPenColour, kBrushColour,
            kPenColour, kBrushColour},
        {"corners given the other way round", 12, 9, 2, 3, psSolid, bsSolid, kPenColour,
            kBrushColour, kPenColour, kBrushColour},
        {"one column wide", 5, 2, 6, 10, psSolid, bsSolid, kPenColour, kBrushColour, kPenColour,
            kBrushColour},
        {"system colours resolved", 0, 0, 20, 16, psSolid, bsSolid, clWindowText, clBtnFace,
            0x000000, 0xF0F0F0},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(20, 16);
        surface.canvas.Pen().SetStyle(c.penStyle);
        surface.canvas.Pen().SetColor(c.penColour);
        surface.canvas.Brush().SetStyle(c.brushStyle);
        surface.canvas.Brush().SetColor(c.brushColour);
        surface.canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);

        // Rectangle's right and bottom are exclusive: for 2, 3, 12, 9 the covered pixels are x
        // 2..11 and y 3..8, hence the minus one before building an inclusive QRect.
        const QRect box = QRect(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1)).normalized();
        int wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool edge
                    = x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
                // Outside the box stays background; the outermost ring takes the pen unless the
                // pen is clear, and every other pixel in the box takes the brush.
                const TColor expected = !box.contains(x, y) ? kBackground
                    : edge && c.penStyle != psClear         ? c.expectedPen
                                                            : c.expectedBrush;
                // The post-increment is zero only on the first mismatch, so one failure is
                // reported and the rest are just counted.
                if (surface.canvas.Pixel(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CanvasTest, WidePenIsCentredOnTheBoxEdges)
{
    Surface surface(40, 40);
    // The expected pixels below put a width-4 pen at x 8..11 and 28..31 for a box whose pixels run
    // 10..29: two pixels outside each edge and two inside, with the brush only from 12 to 27.
    surface.canvas.Pen().SetWidth(4);
    surface.canvas.Rectangle(10, 10, 30, 30);
    const struct
    {
        int x, y;
        TColor expected;
    } pixels[] = {
        {7, 20, kBackground},
        {8, 20, kPenColour},
        {11, 20, kPenColour},
        {12, 20, kBrushColour},
        {27, 20, kBrushColour},
        {28, 20, kPenColour},
        {31, 20, kPenColour},
        {32, 20, kBackground},
        {20, 8, kPenColour},
        {20, 31, kPenColour},
        {20, 32, kBackground},
        {20, 20, kBrushColour},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(surface.canvas.Pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

// At two device pixels per pixel a rectangle covers whole blocks of 2 x 2 device pixels: the
// same picture as at one device pixel per pixel, twice as large, with no device row or column
// left out at its edges.
TEST(CanvasTest, RectangleAtTwoDevicePixelsPerPixelIsTheSamePictureInWholeBlocks)
{
    const struct
    {
        const char* name;
        TPenStyle pen;
        QRect box;
    } cases[] = {
        {"solid pen", psSolid, QRect(2, 3, 10, 6)},
        {"clear pen", psClear, QRect(2, 3, 10, 6)},
        {"the whole surface", psSolid, QRect(0, 0, 20, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Surface two has a 40 x 32 image; each of its device pixels (x, y) is compared with pixel
        // (x / 2, y / 2) of the ratio-1 surface.
        Surface one(20, 16), two(20, 16, {}, {}, 2);
        for (Surface* surface : {&one, &two}) {
            surface->canvas.Pen().SetStyle(c.pen);
            // QRect's right and bottom are inclusive while Rectangle's are exclusive, hence the
            // plus one.
            surface->canvas.Rectangle(
                c.box.left(), c.box.top(), c.box.right() + 1, c.box.bottom() + 1);
        }
        int wrong = 0;
        for (int y = 0; y < two.image.height(); ++y)
            for (int x = 0; x < two.image.width(); ++x)
                if (two.PixelAt(x, y) != one.PixelAt(x / 2, y / 2) && wrong++ == 0)
                    ADD_FAILURE() << "first wrong device pixel at " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
}

// A rounded box's four corners mirror each other across the box's middle lines, at one and at
// two device pixels per pixel, with and without an outline; its edges' middles are outlined.
TEST(CanvasTest, RoundRectCornersMirrorEachOther)
{
    const struct
    {
        const char* name;
        int x1, y1, x2, y2, x3, y3;
    } cases[] = {
        {"the GND jumper's base", 1, 1, 32, 16, 8, 8},
        {"the relay jumper's base", 1, 1, 42, 17, 9, 9},
        {"wider than high corners", 2, 3, 32, 23, 10, 6},
        {"corners larger than the box", 4, 4, 13, 11, 30, 30},
    };
    for (const auto& c : cases) {
        for (const int ratio : {1, 2}) {
            for (const TPenStyle pen : {psSolid, psClear}) {
                SCOPED_TRACE(testing::Message() << c.name << ", ratio " << ratio << ", pen "
                                                << (pen == psSolid ? "solid" : "clear"));
                Surface surface(48, 30, {}, {}, ratio);
                surface.canvas.Pen().SetStyle(pen);
                surface.canvas.RoundRect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
                // The box in device pixels is the canvas box scaled by ratio: 1, 1, 32, 16 at
                // ratio 2 gives QRect(2, 2, 62, 30), spanning device x 2..63 and y 2..31.
                const QRect box(
                    c.x1 * ratio, c.y1 * ratio, (c.x2 - c.x1) * ratio, (c.y2 - c.y1) * ratio);
                // Exact bounds prove the shape reaches every side of its box and nothing beyond
                // it, including the case whose corner size exceeds the box.
                ASSERT_EQ(surface.InkBounds(), box) << "device pixels";
                int unmirrored = 0;
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    for (int x = box.left(); x <= box.right(); ++x) {
                        const TColor pixel = surface.PixelAt(x, y);
                        // Reflects across the vertical middle line: left + right - x maps left
                        // onto right, so comparing against both reflections checks all four
                        // corners against each other.
                        const int mirrorX = box.left() + box.right() - x;
                        const int mirrorY = box.top() + box.bottom() - y;
                        if ((pixel != surface.PixelAt(mirrorX, y)
                                || pixel != surface.PixelAt(x, mirrorY))
                            && unmirrored++ == 0)
                            ADD_FAILURE() << "first unmirrored device pixel at " << x << "," << y;
                    }
                }
                EXPECT_EQ(unmirrored, 0);
                // The box's own corner pixel staying background is what shows the corners are
                // rounded at all.
                EXPECT_EQ(surface.PixelAt(box.left(), box.top()), kBackground) << "rounded";
                const TColor edge = pen == psSolid ? kPenColour : kBrushColour;
                // QRect::center truncates: for QRect(2, 2, 62, 30) it is ((2 + 63) / 2, (2 + 31) /
                // 2) = (32, 16).
                const QPoint middle = box.center();
                EXPECT_EQ(surface.PixelAt(middle.x(), box.top()), edge);
                EXPECT_EQ(surface.PixelAt(box.left(), middle.y()), edge);
                EXPECT_EQ(surface.PixelAt(middle.x(), middle.y()), kBrushColour);
            }
        }
    }
}

struct ShapeCase
{
    const char* name;
    // Draws the shape on the given canvas after the loop has set the pen style.
    std::function<void(TCanvas&)> draw;
    TPenStyle penStyle;
    QRect box;
    int corner; // pixels at each corner of the box that stay untouched (along the diagonal)
};

TEST(CanvasTest, RoundedShapesFillTheirBoxExactly)
{
    const std::vector<ShapeCase> cases = {
        {"ellipse, clear pen", [](TCanvas& c) { c.Ellipse(3, 4, 33, 24); }, psClear,
            QRect(3, 4, 30, 20), 3},
        {"ellipse, solid pen", [](TCanvas& c) { c.Ellipse(3, 4, 33, 24); }, psSolid,
            QRect(3, 4, 30, 20), 3},
        {"circle given backwards", [](TCanvas& c) { c.Ellipse(25, 25, 5, 5); }, psSolid,
            QRect(5, 5, 20, 20), 3},
        {"round rect, solid pen", [](TCanvas& c) { c.RoundRect(2, 3, 32, 23, 10, 8); }, psSolid,
            QRect(2, 3, 30, 20), 1},
        {"round rect, clear pen", [](TCanvas& c) { c.RoundRect(2, 3, 32, 23, 10, 8); }, psClear,
            QRect(2, 3, 30, 20), 1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(40, 30);
        surface.canvas.Pen().SetStyle(c.penStyle);
        c.draw(surface.canvas);
        // Exact ink bounds check that right and bottom are exclusive, as with Rectangle:
        // Ellipse(3, 4, 33, 24) covers QRect(3, 4, 30, 20), and the backwards circle 25, 25, 5, 5
        // covers QRect(5, 5, 20, 20).
        EXPECT_EQ(surface.InkBounds(), c.box);
        const QPoint centre = c.box.center();
        EXPECT_EQ(surface.canvas.Pixel(centre.x(), centre.y()), kBrushColour);
        const TColor edge = c.penStyle == psClear ? kBrushColour : kPenColour;
        EXPECT_EQ(surface.canvas.Pixel(centre.x(), c.box.top()), edge);
        EXPECT_EQ(surface.canvas.Pixel(centre.x(), c.box.bottom()), edge);
        EXPECT_EQ(surface.canvas.Pixel(c.box.left(), centre.y()), edge);
        EXPECT_EQ(surface.canvas.Pixel(c.box.right(), centre.y()), edge);
        // Walks inward along each diagonal from the four box corners; the first corner pixels on
        // each must remain background.
        for (int i = 0; i < c.corner; ++i) {
            EXPECT_EQ(surface.canvas.Pixel(c.box.left() + i, c.box.top() + i), kBackground);
            EXPECT_EQ(surface.canvas.Pixel(c.box.right() - i, c.box.top() + i), kBackground);
            EXPECT_EQ(surface.canvas.Pixel(c.box.left() + i, c.box.bottom() - i), kBackground);
            EXPECT_EQ(surface.canvas.Pixel(c.box.right() - i, c.box.bottom() - i), kBackground);
        }
        if (c.penStyle == psClear) {
            // A clear pen must leave no pen-coloured pixel anywhere, not even on the outline.
            EXPECT_EQ(surface.Count(kPenColour), 0);
        }
    }
}

struct ArcCase
{
    const char* name;
    // The eight Arc arguments: the bounding box corners, then the start ray point and the end ray
    // point.
    int coords[8];
    int penWidth;
    QPointF centre;
    // centre, a and b restate the ellipse of the box in coords: -248, 16, 248, 64 gives centre (0,
    // 40), a = 248 and b = 24.
    double a, b; // half-axes
    std::vector<double> drawnDegrees; // parametric angles on the ellipse that must be drawn
    std::vector<double> emptyDegrees; // and that must stay untouched
};

TEST(CanvasTest, ArcRunsCounterClockwiseOnScreenBetweenTheRays)
{
    const std::vector<ArcCase> cases = {
        {"upper-right quarter", {-248, 16, 248, 64, 240, 40, -1, 0}, 4, {0, 40}, 248, 24,
            {0, 30, 45, 60, 80, 88}, {100, 135, 180, 225, 270, 315, 350}},
        {"lower-right quarter", {-248, 33, 248, 81, -1, 81, 240, 57}, 4, {0, 57}, 248, 24,
            {-88, -80, -60, -45, -30, 0}, {10, 45, 90, 135, 180, 225, -100}},
        {"same ray twice: whole ellipse", {0, 0, 41, 41, 40, 20, 40, 20}, 1, {20, 20}, 20, 20,
            {0, 45, 90, 135, 180, 225, 270, 315}, {}},
        {"thin pen, left half", {0, 0, 41, 41, 20, 0, 20, 40}, 1, {20, 20}, 20, 20,
            {100, 135, 180, 225, 260}, {-45, 0, 45, 75, 285}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The origin (260, 5) puts canvas x -260..259 and y -5..94 on the image, so the ellipse
        // spanning x -248..248 fits.
        Surface surface(520, 100, QPoint(260, 5));
        surface.canvas.Pen().SetWidth(c.penWidth);
        const int* p = c.coords;
        surface.canvas.Arc(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        const auto point = [&](double degrees) {
            const double t = degrees * std::numbers::pi / 180;
            // Subtracts b sin t because image y grows downward, so positive angles lie above the
            // centre; 90 degrees in the first case is (0, 40 - 24) = (0, 16), the box's top.
            return QPointF(c.centre.x() + c.a * std::cos(t), c.centre.y() - c.b * std::sin(t));
        };
        // With start ray (240, 40) at 0 degrees and end ray (-1, 0) up and to the left, the first
        // case expects 0..88 degrees drawn and 100..350 untouched, the counter-clockwise run
        // between the rays.
        for (double degrees : c.drawnDegrees) {
            const QPointF at = point(degrees);
            EXPECT_TRUE(surface.Near(at.x(), at.y(), kPenColour)) << degrees << " degrees";
        }
        for (double degrees : c.emptyDegrees) {
            const QPointF at = point(degrees);
            EXPECT_FALSE(surface.Near(at.x(), at.y(), kPenColour)) << degrees << " degrees";
        }
        EXPECT_EQ(surface.Count(kBrushColour), 0); // an arc is never filled
    }
}

TEST(CanvasTest, WideArcReachesTheBoxEdgeAtTheRight)
{
    Surface surface(520, 100, QPoint(260, 5));
    surface.canvas.Pen().SetWidth(4);
    // Same arc as the upper-right quarter; the box's exclusive right edge is 248 and its top is
    // 16.
    surface.canvas.Arc(-248, 16, 248, 64, 240, 40, -1, 0);
    // Four pixels centred on x = 248 just above the start, and on y = 16 near the top.
    for (int x = 246; x <= 249; ++x)
        EXPECT_EQ(surface.canvas.Pixel(x, 39), kPenColour) << x;
    // Background on both sides makes the band exactly four pixels wide.
    EXPECT_EQ(surface.canvas.Pixel(245, 39), kBackground);
    EXPECT_EQ(surface.canvas.Pixel(250, 39), kBackground);
    for (int y = 14; y <= 17; ++y)
        EXPECT_EQ(surface.canvas.Pixel(10, y), kPenColour) << y;
    EXPECT_EQ(surface.canvas.Pixel(10, 13), kBackground);
    EXPECT_EQ(surface.canvas.Pixel(10, 18), kBackground);
}

TEST(CanvasTest, TextOutPutsTheTextCellAtThePoint)
{
    for (TBrushStyle brushStyle : {bsSolid, bsClear}) {
        SCOPED_TRACE(brushStyle == bsSolid ? "solid brush" : "clear brush");
        Surface surface(200, 60);
        surface.canvas.Brush().SetStyle(brushStyle);
        surface.canvas.Font().SetColor(clWindowText);
        // The font colour resolves clWindowText, so the glyphs differ from both background and
        // brush.
        surface.canvas.Font().SetHeight(-16);
        const String text = QStringLiteral("Hg|W");
        surface.canvas.TextOut(10, 20, text);
        // The cell is the text's measured width and height placed with its top-left at the TextOut
        // point.
        const QRect cell(10, 20, surface.canvas.TextWidth(text), surface.canvas.TextHeight(text));
        ASSERT_GT(cell.width(), 20);
        ASSERT_GE(cell.height(), 16);

        // Text is antialiased: ink is every pixel that is neither background nor paper.
        const int paper = surface.Count(kBrushColour);
        QRect inkBounds;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (const TColor c = surface.canvas.Pixel(x, y);
                    c != kBackground && c != kBrushColour)
                    inkBounds |= QRect(x, y, 1, 1);
        ASSERT_FALSE(inkBounds.isEmpty());
        EXPECT_TRUE(cell.contains(inkBounds));
        if (brushStyle == bsClear) {
            EXPECT_EQ(paper, 0);
        } else {
            // Every pixel that is not background must lie in the cell, and the cell must be fully
            // painted, so the brush fills exactly the text cell.
            EXPECT_EQ(200 * 60 - surface.Count(kBackground), cell.width() * cell.height())
                << "the brush fills exactly the text cell";
        }
        EXPECT_LE(inkBounds.left(), 12) << "the H starts at the left of the cell";
        int lowestOfH = -1; // the H stands on the baseline
        // One pixel right of the leftmost ink, which lies inside the H's left stem.
        const int stem = inkBounds.left() + 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const TColor c = surface.canvas.Pixel(stem, y);
            // Channel sum below 384 separates dark glyph ink from lighter antialiased edges; the
            // brush 0xC08040 sums 0x40 + 0x80 + 0xC0 = 384, so the brush never counts as dark.
            const bool dark = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
            if (dark && c != kBackground && c != kBrushColour)
                lowestOfH = y;
        }
        // Metrics come from the canvas font converted by ToQFont, so they match what TextOut drew
        // with.
        const int ascent = QFontMetrics(surface.canvas.Font().ToQFont()).ascent();
        // The H's last row should be the baseline row, top plus ascent minus one, within one pixel
        // for rasterisation.
        EXPECT_NEAR(lowestOfH, 20 + ascent - 1, 1);
    }
}

TEST(CanvasTest, PixelsAreReadAndWrittenThroughTheOrigin)
{
    // With origin (3, 4), canvas (x, y) is image (x + 3, y + 4).
    Surface surface(10, 10, QPoint(3, 4));
    surface.canvas.SetPixel(0, 0, clRed);
    surface.canvas.SetPixel(1, 0, clBtnFace);
    // Compares the packed image pixel with clRed directly, so clRed is stored in the same layout
    // PixelAt packs.
    EXPECT_EQ(surface.PixelAt(3, 4), clRed);
    EXPECT_EQ(surface.canvas.Pixel(0, 0), clRed);
    // clBtnFace was resolved on write: the stored pixel reads back as 0xF0F0F0, not the system
    // colour constant.
    EXPECT_EQ(surface.canvas.Pixel(1, 0), 0xF0F0F0u);
    // Canvas (-3, -4) is image (0, 0), inside the image, so it reads the background.
    EXPECT_EQ(surface.canvas.Pixel(-3, -4), kBackground);
    // Canvas (-4, 0) is image (-1, 4) and canvas (7, 0) is image (10, 4), both outside the 10 x 10
    // image; reading outside gives 0xFFFFFFFF.
    EXPECT_EQ(surface.canvas.Pixel(-4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(surface.canvas.Pixel(7, 0), 0xFFFFFFFFu);
    surface.canvas.SetPixel(100, 100, clRed); // outside: ignored
    EXPECT_EQ(surface.Count(clRed), 1);
}

TEST(CanvasTest, EveryDrawingStaysInsideTheClip)
{
    // Covers image x 5..14 and y 6..13; every drawing below reaches well past it on all sides.
    const QRect clip(5, 6, 10, 8); // image coordinates
    const std::vector<std::pair<const char*, std::function<void(TCanvas&)>>> drawings = {
        {"Rectangle", [](TCanvas& c) { c.Rectangle(-100, -100, 100, 100); }},
        {"Ellipse", [](TCanvas& c) { c.Ellipse(-100, -100, 100, 100); }},
        {"RoundRect", [](TCanvas& c) { c.RoundRect(-100, -100, 100, 100, 5, 5); }},
        {"FillRect", [](TCanvas& c) { c.FillRect(Rect(-100, -100, 100, 100)); }},
        {"Arc", [](TCanvas& c) { c.Arc(3, -14, 40, 26, 3, 6, 3, 6); }},
        {"TextOut", [](TCanvas& c) { c.TextOut(-5, -5, QStringLiteral("WWWWWWWWWW")); }},
        {"SetPixel",
            [](TCanvas& c) {
                for (int y = -5; y < 30; ++y)
                    for (int x = -5; x < 30; ++x)
                        c.SetPixel(x, y, clRed);
            }},
        {"CopyRect",
            [](TCanvas& c) {
                QImage other = PatternImage(40, 40);
                TCanvas source;
                source.Bind(&other);
                // The destination -5..35 overhangs the 30 x 30 surface, so only the clip limits
                // what lands.
                c.CopyRect(Rect(-5, -5, 35, 35), source, Rect(0, 0, 40, 40));
            }},
    };
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name);
        Surface surface(30, 30, QPoint(4, 4), clip);
        draw(surface.canvas);
        // Back to image coordinates, since the clip is given in image coordinates.
        const QRect inked = surface.InkBounds().translated(surface.canvas.Origin());
        // Non-empty ink guards against a drawing that did nothing, which would pass the
        // containment check trivially.
        EXPECT_FALSE(inked.isEmpty());
        EXPECT_TRUE(clip.contains(inked))
            << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
    }
}

TEST(CanvasTest, AnUnboundCanvasDrawsNothing)
{
    // Never bound to an image: drawing calls leave nothing, and Pixel reads 0xFFFFFFFF as for any
    // point outside an image.
    TCanvas canvas;
    canvas.Rectangle(0, 0, 10, 10);
    canvas.TextOut(0, 0, QStringLiteral("x"));
    canvas.SetPixel(0, 0, clRed);
    EXPECT_EQ(canvas.Pixel(0, 0), 0xFFFFFFFFu);
    // Text is still measured with no image bound.
    EXPECT_GT(canvas.TextWidth(QStringLiteral("x")), 0);
}

struct CopyCase
{
    const char* name;
    // Both rectangles are in canvas coordinates of their own canvas.
    TRect dest, source;
    QRect clip; // image coordinates of the destination
    QImage::Format format;
};

TEST(CanvasTest, CopyRectCopiesPixelsExactly)
{
    const QImage pattern = PatternImage(16, 16);
    const std::vector<CopyCase> cases = {
        {"inside", Rect(3, 4, 9, 10), Rect(0, 0, 6, 6), {}, QImage::Format_RGB32},
        {"clipped", Rect(0, 0, 12, 12), Rect(2, 2, 14, 14), QRect(4, 4, 5, 6),
            QImage::Format_RGB32},
        {"source partly outside its image", Rect(0, 0, 10, 10), Rect(8, 8, 18, 18), {},
            QImage::Format_RGB32},
        {"into an image with alpha", Rect(1, 1, 11, 11), Rect(0, 0, 10, 10), {},
            QImage::Format_ARGB32_Premultiplied},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage sourceImage = pattern;
        TCanvas source;
        source.Bind(&sourceImage, QPoint(-2, -2)); // canvas (2, 2) is image (0, 0)
        QImage destImage(20, 20, c.format);
        destImage.fill(qRgb(0x12, 0x34, 0x56));
        TCanvas dest;
        // Destination canvas (x, y) is image (x + 1, y + 1); an empty clip means the whole image.
        dest.Bind(&destImage, QPoint(1, 1), c.clip);
        dest.CopyRect(c.dest, source, c.source);

        const QRect clip = c.clip.isEmpty() ? destImage.rect() : c.clip;
        int wrong = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Maps a destination image pixel back to the source image: minus the destination
                // origin, relative to the destination rect, into the source rect, then minus 2 for
                // the source origin. For the inside case image (4, 5) is canvas (3, 4), source
                // canvas (0, 0), source image (-2, -2), off the pattern, so it stays background.
                const QPoint fromImage = QPoint(x, y) - QPoint(1, 1)
                    - QPoint(c.dest.Left, c.dest.Top) + QPoint(c.source.Left, c.source.Top)
                    + QPoint(-2, -2);
                // A pixel changes only if it is in the clip, in the destination rect and backed by
                // a real source pixel; everywhere else the fill colour must survive.
                const bool copied = clip.contains(x, y) && c.dest.Contains(x - 1, y - 1)
                    && pattern.rect().contains(fromImage);
                const QRgb expected = copied ? pattern.pixel(fromImage) : qRgb(0x12, 0x34, 0x56);
                if (destImage.pixel(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CanvasTest, CopyRectWithinOneImageReadsTheOriginalPixels)
{
    QImage image = PatternImage(12, 12);
    const QImage original = image;
    TCanvas canvas;
    canvas.Bind(&image);
    // Source and destination overlap, shifted by one pixel diagonally; a copy that overwrote
    // pixels before reading them would smear (0, 0) along the diagonal instead of matching the
    // original shifted.
    canvas.CopyRect(Rect(1, 1, 12, 12), canvas, Rect(0, 0, 11, 11));
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 12; ++x)
            ASSERT_EQ(image.pixel(x, y), original.pixel(x - 1, y - 1)) << x << "," << y;
}

TEST(CanvasTest, StretchDrawScalesAndDrawKeepsTheNaturalSize)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.Canvas().SetPixel(0, 0, clRed);
    bitmap.Canvas().SetPixel(1, 0, clWhite);
    bitmap.Canvas().SetPixel(0, 1, clBlue);
    bitmap.Canvas().SetPixel(1, 1, clYellow);

    Surface surface(12, 12);
    // Rect(2, 2, 6, 6) is 4 x 4, twice the 2 x 2 bitmap, so each bitmap pixel must become a 2 x 2
    // block: canvas (2 + x, 2 + y) shows bitmap (x / 2, y / 2).
    surface.canvas.StretchDraw(Rect(2, 2, 6, 6), &bitmap);
    // Draw keeps the bitmap's own 2 x 2 size, so it covers 8..9 and (9, 9) shows the bitmap's
    // bottom-right yellow pixel.
    surface.canvas.Draw(8, 8, &bitmap);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(surface.canvas.Pixel(2 + x, 2 + y), bitmap.Canvas().Pixel(x / 2, y / 2))
                << x << "," << y;
    EXPECT_EQ(surface.canvas.Pixel(9, 9), clYellow);
    // Bounds 2..9 show the stretched copy and the natural-size copy drew nothing else.
    EXPECT_EQ(surface.InkBounds(), QRect(2, 2, 8, 8));

    // Unchanged bounds after the empty bitmap and the null pointer show both draw nothing.
    TBitmap empty;
    surface.canvas.StretchDraw(Rect(0, 0, 12, 12), &empty);
    surface.canvas.StretchDraw(Rect(0, 0, 12, 12), nullptr);
    EXPECT_EQ(surface.InkBounds(), QRect(2, 2, 8, 8));
}

} // namespace

// The top-left corner of an outlined rounded box with a clear brush, pixel by pixel: the
// outline is the band between the shape and the same shape one pen width further in, so it is
// as thick in the corner as along the edges, and inside it the background shows.
TEST(CanvasTest, RoundRectOutlineIsOnePenWideAroundTheCorner)
{
    struct Row
    {
        int penWidth;
        // Each row is a string of six characters for x from first to first + 5.
        std::vector<const char*> corner; // '#' pen, '.' background; rows from the box's top
    };
    const Row rows[] = {
        {1, {"....##", "..##..", ".#....", ".#....", "#.....", "#....."}},
        {3, {"....##", "...###", "..####", ".####.", "####..", "###..."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.penWidth);
        Surface surface(40, 30);
        surface.canvas.Pen().SetWidth(row.penWidth);
        surface.canvas.Brush().SetStyle(bsClear);
        // The box covers pixels 4..35 by 4..25 with 12 x 12 corners; the clear brush leaves the
        // inside as background.
        surface.canvas.RoundRect(4, 4, 36, 26, 12, 12);
        const int first = row.penWidth > 1 ? 3 : 4; // a wider pen is centred on the edges
        std::vector<std::string> drawn;
        for (int y = 0; y < 6; ++y) {
            std::string line;
            for (int x = 0; x < 6; ++x)
                line += surface.PixelAt(first + x, first + y) == kPenColour ? '#' : '.';
            drawn.push_back(line);
        }
        // Comparing as strings makes a failure print both pictures side by side.
        EXPECT_EQ(drawn, std::vector<std::string>(row.corner.begin(), row.corner.end()));
    }
}
