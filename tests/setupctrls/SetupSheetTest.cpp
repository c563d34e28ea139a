// What the setup sheet takes from a board (its markers in menu order, and their rings) and the
// pieces it is drawn from.
#include "setupctrls/SetupSheet.h"
#include "MarkerWorld.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SheetDrawing.h"
#include "support/PdfTesting.h"
#include "vcl/Bitmap.h"
#include "vcl/Printer.h"
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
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

// A panel with no drawing of its own still gets the words for its setting, in bold where the
// drawing would have stood: at the indent of the text under it.
TEST_F(SetupSheet, WordsWithoutADrawingStartAtTheIndentOfTheText)
{
    AddMarker("&Gamma", Bounds(10, 10, 30, 30), AddPanel(Bounds(0, 0, 194, 100)));
    Start();
    TSetupSheet sheet(nullptr);
    sheet.SetBoardImage(board);
    sheet.OnPanelSetting = [](TObject*, TRadioPanel*) { return QStringLiteral("Chosen"); };
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TPrinter document(printer);
        sheet.Print(document);
    }
    const QRectF words = PdfTesting::WordPlace(pdf, QStringLiteral("Chosen"));
    const QRectF text = PdfTesting::WordPlace(pdf, QStringLiteral("line")); // the panel's line
    ASSERT_FALSE(words.isNull());
    ASSERT_FALSE(text.isNull());
    // A canvas pixel is about an 800th of the page's width.
    EXPECT_NEAR(words.left(), text.left(), 0.0003);
    EXPECT_LT(words.bottom(), text.top()) << "above the text";
}

namespace {
// A drawing through a painter that scales it four times, as a printer's does.
QImage DrawnAtFourTimes(int w, int h, const std::function<void(TCanvas&)>& draw)
{
    QImage image(w * 4, h * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    TCanvas canvas;
    canvas.Bind(&painter);
    draw(canvas);
    return image;
}

int CountOf(const QImage& image, QRect area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}
} // namespace

// The number is black on a disc whose luma (0.299 R + 0.587 G + 0.114 B, cut to a whole
// number) is above 140, white on the others.
TEST(NumberBadge, IsDarkOnALightDiscAndLightOnADarkOne)
{
    struct Row
    {
        TColor disc;
        QRgb number, other;
    };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (const Row row : {Row {clYellow, black, white}, Row {0x800000, white, black}, // navy
             Row {0x8D8D8D, black, white}, // luma 141
             Row {0x8C8C8C, white, black}, // luma 140
             Row {0x01C84E, white, black}}) { // luma 140.8: R 78, G 200, B 1
        SCOPED_TRACE(testing::Message() << std::hex << row.disc);
        const QImage badge = DrawnAtFourTimes(40, 40, [&](TCanvas& canvas) {
            DrawNumberBadge(canvas, {20, 20}, 30, 8, row.disc);
        });
        const QRect middle(15 * 4, 12 * 4, 10 * 4, 16 * 4);
        EXPECT_GT(CountOf(badge, middle, row.number), 20);
        EXPECT_EQ(CountOf(badge, middle, row.other), 0);
    }
}

// The panel's frame is a canvas pixel wide, whatever pen the canvas had: as many device pixels
// wide as the printer has per canvas pixel.
TEST(PanelFigure, IsFramedOneCanvasPixelWideAtThePrintersScale)
{
    TRadioPanel panel(nullptr);
    const QImage figure = DrawnAtFourTimes(20, 20, [&](TCanvas& canvas) {
        canvas.Pen().SetWidth(3); // as an earlier drawing on the sheet may leave it
        DrawPanelFigure(canvas, panel, Rect(0, 0, 10, 10), {4, 4}, 1.0);
    });
    const int row = 9 * 4; // across the frame's left side, half-way down
    EXPECT_EQ(CountOf(figure, QRect(0, row, 8 * 4, 1), qRgb(128, 128, 128)), 4) << "clGray";
}
