// What the setup sheet takes from a board: its markers in menu order, and their rings.
#include "setupctrls/SetupSheet.h"
#include "MarkerWorld.h"
#include "setupctrls/SheetDrawing.h"
#include "vcl/Bitmap.h"
#include <gtest/gtest.h>

using SetupSheet = MarkerWorld;

TEST_F(SetupSheet, NumbersTheMarkersInTheKindMenusOrderLinkedOnesTogetherUnlistedOnesLast)
{
    TBoardHighlight* options = AddMarker("&Alpha", Bounds(10, 10, 30, 30), nullptr, htOptions);
    TBoardHighlight* calibration
        = AddMarker("&Beta", Bounds(50, 10, 30, 30), nullptr, htCalibration);
    TBoardHighlight* gamma = AddMarker("&Gamma", Bounds(90, 10, 30, 30));
    TBoardHighlight* unlisted = AddMarker("", Bounds(130, 10, 30, 30)); // no title, no entry
    TBoardHighlight* delta = AddMarker("&Delta", Bounds(170, 10, 30, 30));
    TBoardHighlight* gammaToo = AddMarker("&Gamma", Bounds(210, 10, 30, 30));
    TBoardHighlight* hidden = AddMarker("&Hidden", Bounds(250, 10, 30, 30));
    hidden->SetVisible(false);
    Start();
    ASSERT_EQ(
        BarCaptions(), (QStringList {"&File", "&Settings", "&Calibration", "&Options", "&Help"}));

    TSetupSheet sheet(nullptr);
    sheet.SetBoardImage(board);
    const std::vector<TSetupSheet::TTopic> topics = sheet.Topics();
    struct Expected
    {
        int number;
        std::vector<TBoardHighlight*> markers;
    };
    const std::vector<Expected> expected = {
        {1, {gamma, gammaToo}}, {2, {delta}}, {3, {calibration}}, {4, {options}}, {5, {unlisted}}};
    ASSERT_EQ(topics.size(), expected.size());
    for (std::size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(topics[i].Number, expected[i].number);
        EXPECT_EQ(topics[i].Markers, expected[i].markers) << "topic " << i + 1;
    }
}

TEST_F(SetupSheet, DrawsEachRingAsTheMarkersNormalLookOverThePicture)
{
    TBitmap picture;
    picture.SetSize(600, 409);
    picture.Image().fill(qRgb(40, 120, 60));
    for (int x = 0; x < 600; x += 7) // something to shade that is not all one colour
        picture.Image().setPixel(x, x % 409, qRgb(250, 250, 250));
    TPicture holder;
    holder.SetGraphic(picture.Clone());
    board->SetPicture(holder);
    board->SetStretch(true);
    TBoardHighlight* settings = AddMarker("&Settings", Bounds(59, 0, 68, 23));
    TBoardHighlight* options = AddMarker("&Options", Bounds(106, 249, 51, 21), nullptr, htOptions);
    Start();

    const QImage sheet = RingedPhotograph(*board, {settings, options}, 1.0);
    ASSERT_EQ(sheet.size(), QSize(600, 409));
    for (const TBoardHighlight* marker : {settings, options}) {
        const QImage look = marker->NormalLook().Image().convertToFormat(QImage::Format_RGB32);
        const QImage ringed
            = sheet.copy(marker->Left(), marker->Top(), marker->Width(), marker->Height())
                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(ringed == look) << marker->Title().toStdString();
    }
    EXPECT_EQ(sheet.pixel(300, 200), qRgb(40, 120, 60)) << "the picture beside the rings";

    const QImage fine = RingedPhotograph(*board, {settings}, 3.0);
    EXPECT_EQ(fine.size(), QSize(1800, 1227)) << "three device pixels per canvas pixel";
    const QRgb ring = fine.pixel((59 + 34) * 3, (0 + 1) * 3 + 1); // the ring's top, mid-width
    EXPECT_GT(qRed(ring), 100) << "yellow over the green";
}
