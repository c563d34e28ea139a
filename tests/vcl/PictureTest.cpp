/*
 * Tests TPicture's stored form: a short-string class name followed by size-prefixed graphic bytes,
 * built with the helpers from GraphicTestData. ReadData must build the named graphic, or empty the
 * picture for an empty name. A failing read must throw and leave the picture unchanged.
 * ReadDataAhead must not change what a later read gives. Assign must copy the graphic. The fixture
 * counts OnChange calls in changes, and most tests check that count exactly.
 */
#include "vcl/Picture.h"
#include "GraphicTestData.h"
#include "vcl/Bitmap.h"
#include "vcl/JPEGImage.h"
#include "vcl/SysUtils.h"
#include <QBuffer>
#include <QIODevice>
#include <gtest/gtest.h>

namespace {

// Reads stored into picture from a stream of exactly those bytes.
void ReadInto(TPicture& picture, QByteArray stored)
{
    // The bytes are taken by value, so the buffer reads this function's copy.
    QBuffer buffer(&stored);
    buffer.open(QIODevice::ReadOnly);
    picture.ReadData(buffer);
}

struct PictureFixture : ::testing::Test
{
    PictureFixture()
    {
        // Counts each change and checks that the picture is its own sender.
        picture.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &picture);
            ++changes;
        };
    }

    TPicture picture;
    int changes = 0;
};

// One good stream: a trace name, the stored bytes, and the class and size the picture must end up
// with.
struct StoredCase
{
    const char* name;
    QByteArray stored;
    const char* className;
    int width, height;
};

using PictureTest = PictureFixture;

// Each case twice: read as it is, and read after its reading was started ahead.
template<class Case>
std::vector<std::pair<Case, bool>> WithAndWithoutReadingAhead(const std::vector<Case>& cases)
{
    // Each case appears twice in a row, first without and then with reading ahead; the nine bad
    // cases below give eighteen runs.
    std::vector<std::pair<Case, bool>> both;
    for (const Case& c : cases)
        for (const bool ahead : {false, true})
            both.emplace_back(c, ahead);
    return both;
}

QImage JpegPixels(const TPicture& picture)
{
    // A picture with no graphic or a graphic of another class gives a null image.
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(picture.Graphic());
    return jpeg ? jpeg->Image() : QImage();
}

TEST_F(PictureTest, ReadDataBuildsTheNamedGraphic)
{
    const QByteArray jpeg = EncodeJpeg(PatternImage(24, 16));
    const std::vector<StoredCase> cases = {
        {"JPEG", ShortString("TJPEGImage") + SizePrefixed(jpeg), "TJPEGImage", 24, 16},
        {"bitmap", ShortString("TBitmap") + SizePrefixed(EncodeBmp(PatternImage(5, 9))), "TBitmap",
            5, 9},
        {"class name in other letter case", ShortString("tjpegimage") + SizePrefixed(jpeg),
            "TJPEGImage", 24, 16},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for every case, because each successful read must fire OnChange exactly once.
        changes = 0;
        QByteArray stored = c.stored;
        QBuffer buffer(&stored);
        buffer.open(QIODevice::ReadOnly);
        picture.ReadData(buffer);
        // The whole stream, name and counted bytes, must be consumed.
        EXPECT_TRUE(buffer.atEnd());
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), QLatin1String(c.className));
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(PictureTest, AReadStartedAheadGivesThePictureOfTheDataReadLater)
{
    const QByteArray first
        = ShortString("TJPEGImage") + SizePrefixed(EncodeJpeg(PatternImage(24, 16)));
    const QByteArray second
        = ShortString("TJPEGImage") + SizePrefixed(EncodeJpeg(PatternImage(9, 7)));
    TPicture plainFirst, plainSecond;
    ReadInto(plainFirst, first);
    ReadInto(plainSecond, second);

    // first is started ahead, but reading second must still give second's pixels, and reading
    // first afterwards must give first's.
    TPicture::ReadDataAhead(first);
    ReadInto(picture, second); // other data than was started: read as it is
    EXPECT_EQ(JpegPixels(picture), JpegPixels(plainSecond));
    ReadInto(picture, first); // the data started ahead
    EXPECT_EQ(JpegPixels(picture), JpegPixels(plainFirst));
}

TEST_F(PictureTest, AnEmptyClassNameIsAnEmptyPicture)
{
    ReadInto(picture, ShortString("TJPEGImage") + SizePrefixed(EncodeJpeg(PatternImage(4, 4))));
    // An empty name after a JPEG empties the picture; both reads count, making 2 changes.
    ReadInto(picture, ShortString(""));
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(changes, 2);
}

struct BadStreamCase
{
    const char* name;
    QByteArray stored;
    bool readError; // EReadError, else EInvalidGraphic
    const char* messagePart;
};

TEST_F(PictureTest, BadStreamsRaiseAndLeaveThePictureAsItWas)
{
    const QByteArray jpeg = EncodeJpeg(PatternImage(40, 30));
    const QByteArray jpegName = ShortString("TJPEGImage");
    const std::vector<BadStreamCase> cases = {
        {"nothing at all", QByteArray(), true, "Stream read error"},
        {"class name cut short", QByteArray("\x0ATJPEG", 6), true, "Stream read error"},
        {"count cut short", jpegName + QByteArray("\x10\x00", 2), true, "Stream read error"},
        {"fewer bytes than counted", jpegName + LittleEndian32(100) + QByteArray(10, 'x'), true,
            "Stream read error"},
        {"unknown class", ShortString("TGIFImage") + SizePrefixed("GIF89a"), false,
            "Unknown picture class TGIFImage"},
        {"absurd count", jpegName + LittleEndian32(0x7FFFFFFF), false, "too large"},
        {"zero-length data", jpegName + LittleEndian32(0), false, "JPEG"},
        {"garbage data", jpegName + SizePrefixed("garbage bytes"), false, "JPEG"},
        {"truncated JPEG", jpegName + SizePrefixed(jpeg.left(jpeg.size() / 2)), false,
            "Premature end"},
    };
    // c is the case and ahead says whether ReadDataAhead ran before it.
    for (const auto& [c, ahead] : WithAndWithoutReadingAhead(cases)) {
        SCOPED_TRACE(std::string(c.name) + (ahead ? ", read ahead" : ""));
        if (ahead)
            TPicture::ReadDataAhead(c.stored);
        // Before every case the picture holds a 3 by 2 bitmap and changes is zeroed, so any change
        // a failed read made would show.
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(3, 2);
        picture.SetGraphic(std::move(bitmap));
        changes = 0;
        try {
            ReadInto(picture, c.stored);
            // Reached only when ReadInto returned without throwing.
            ADD_FAILURE() << "no exception";
        } catch (const EReadError& e) {
            EXPECT_TRUE(c.readError) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.messagePart)));
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.readError) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.messagePart)))
                << e.Message().toStdString();
        }
        // Checked after either exception: the same bitmap class and width remain.
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_TRUE(picture.Graphic()->ClassNameIs(QStringLiteral("TBitmap")));
        EXPECT_EQ(picture.Width(), 3);
        // A failed read must fire no OnChange.
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(PictureTest, AssignDuplicatesTheGraphic)
{
    TPicture source;
    ReadInto(source, ShortString("TJPEGImage") + SizePrefixed(EncodeJpeg(PatternImage(12, 8))));
    picture.Assign(source);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), nullptr);
    // A different object with the same pixels.
    EXPECT_NE(picture.Graphic(), source.Graphic());
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(static_cast<TJPEGImage*>(picture.Graphic())->Image(),
        static_cast<TJPEGImage*>(source.Graphic())->Image());

    // After Assign the copy keeps width 12 when the source changes, and the picture's change count
    // stays at 1.
    static_cast<TJPEGImage*>(source.Graphic())->LoadFromBytes(EncodeJpeg(PatternImage(3, 3)));
    EXPECT_EQ(picture.Width(), 12) << "the copy does not follow the source";
    EXPECT_EQ(changes, 1);

    const TPicture empty;
    // Assigning an empty picture clears the graphic and counts as one change, making 2.
    picture.Assign(empty);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(PictureTest, ChangesOfTheGraphicReachThePicture)
{
    // SetGraphic, LoadFromBytes, SetTransparent and SetGraphic(nullptr) each add one change,
    // taking the count from 1 to 4.
    picture.SetGraphic(std::make_unique<TJPEGImage>());
    EXPECT_EQ(changes, 1);
    auto* jpeg = static_cast<TJPEGImage*>(picture.Graphic());
    jpeg->LoadFromBytes(EncodeJpeg(PatternImage(6, 6)));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picture.Width(), 6);
    jpeg->SetTransparent(true);
    EXPECT_EQ(changes, 3);
    picture.SetGraphic(nullptr);
    EXPECT_EQ(changes, 4);
}

} // namespace
