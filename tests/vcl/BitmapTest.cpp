/*
 * Tests of TBitmap: SetSize and the change it reports, the byte layout ScanLine exposes, reading a
 * size-prefixed bitmap stream and refusing other data, empty and oversized sizes, and Clone.
 * Images built with PatternImage are encoded, size-prefixed, read back and compared pixel for
 * pixel.
 */
#include "vcl/Bitmap.h"
#include "GraphicTestData.h"
#include "vcl/SysUtils.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

TEST(BitmapTest, SetSizeMakesAFreshBlackImageThatTheCanvasDrawsOn)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    int changes = 0;
    bitmap.OnChange = [&](TObject*) { ++changes; };
    bitmap.SetSize(10, 6);
    bitmap.Canvas().Rectangle(0, 0, 10, 6);
    // The second SetSize to the same 10 x 6 still replaces the image: (0, 0), on the rectangle's
    // outline, reads black again.
    bitmap.SetSize(10, 6);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 6);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clBlack) << "the old contents are gone";
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 3), clBlack);

    bitmap.SetSize(20, 12); // the canvas follows the new image
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(Rect(15, 10, 20, 12));
    EXPECT_EQ(bitmap.Image().pixel(19, 11), qRgb(255, 0, 0));
}

TEST(BitmapTest, ScanLineHoldsBlueGreenRedBytes)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    // TColor holds red in the low byte, so 0x00332211 is red 0x11, green 0x22, blue 0x33; in a
    // 32-bit row pixel 2 starts at byte 2 × 4 = 8, and its bytes run blue, green, red.
    bitmap.Canvas().SetPixel(2, 1, 0x00332211); // red 0x11, green 0x22, blue 0x33
    const std::uint8_t* row = bitmap.ScanLine(1);
    EXPECT_EQ(row[8], 0x33);
    EXPECT_EQ(row[9], 0x22);
    EXPECT_EQ(row[10], 0x11);
    // Byte 0 of row 2 is the blue of pixel (0, 2); blue sits in TColor's third byte, giving
    // 0x00FF0000.
    bitmap.ScanLine(2)[0] = 0xFF; // blue of (0, 2)
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 2), 0x00FF0000u);
    // Rows run 0 to 2 for height 3; 3 and -1 are both out of range.
    EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphic);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
}

TEST(BitmapTest, ReadDataLoadsABitmapFile)
{
    const QImage pattern = PatternImage(7, 5);
    QByteArray stored = SizePrefixed(EncodeBmp(pattern));
    QBuffer buffer(&stored);
    buffer.open(QIODevice::ReadOnly);
    TBitmap bitmap;
    bitmap.ReadData(buffer);
    ASSERT_EQ(bitmap.Width(), 7);
    ASSERT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(bitmap.Image(), pattern);
    // atEnd shows ReadData took exactly the prefixed bytes and no more.
    EXPECT_TRUE(buffer.atEnd());

    QByteArray bad = SizePrefixed("BMnonsense");
    QBuffer badBuffer(&bad);
    badBuffer.open(QIODevice::ReadOnly);
    try {
        bitmap.ReadData(badBuffer);
        ADD_FAILURE() << "a stream that holds no bitmap was read";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Bitmap image is not valid"));
    }
    // A failed read leaves the image read before it untouched.
    EXPECT_EQ(bitmap.Image(), pattern);

    // A picture of another format in a bitmap's place is not a bitmap.
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PatternImage(3, 2).save(&pngBuffer, "PNG"));
    QByteArray storedPng = SizePrefixed(png);
    QBuffer pngStream(&storedPng);
    pngStream.open(QIODevice::ReadOnly);
    EXPECT_THROW(bitmap.ReadData(pngStream), EInvalidGraphic);
    EXPECT_EQ(bitmap.Image(), pattern);
}

TEST(BitmapTest, AnEmptySizeIsEmptyAndAnImpossibleOneRunsOutOfMemory)
{
    TBitmap bitmap;
    // Zero and negative sides make an empty bitmap without throwing. The width below is
    // 600'000'000 pixels at 4 bytes each, 2'400'000'000 bytes for one row, more than 2^31 - 1.
    for (const QSize size : {QSize(0, 5), QSize(5, 0), QSize(-3, 5)}) {
        EXPECT_NO_THROW(bitmap.SetSize(size.width(), size.height()));
        EXPECT_TRUE(bitmap.Empty());
    }
    // A row longer than an image may be is refused before anything is allocated.
    EXPECT_THROW(bitmap.SetSize(600'000'000, 1), EOutOfResources);
}

TEST(BitmapTest, CloneIsIndependent)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    bitmap.SetTransparent(true);
    // The clone is taken before the white pixel is drawn; drawing on either one afterwards leaves
    // the other black, and the transparent flag is carried over.
    const std::unique_ptr<TGraphic> clone = bitmap.Clone();
    bitmap.Canvas().SetPixel(1, 1, clWhite);
    auto& copy = static_cast<TBitmap&>(*clone);
    EXPECT_TRUE(copy.ClassNameIs(QStringLiteral("TBitmap")));
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.Canvas().Pixel(1, 1), clBlack);
    copy.Canvas().SetPixel(0, 0, clRed);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clBlack);
}

} // namespace
