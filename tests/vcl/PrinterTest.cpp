// Print jobs on PDF files, read back with poppler's tools.
#include "vcl/Printer.h"
#include "support/PdfTesting.h"
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Applied on every side, so 30 mm come off each paper dimension.
constexpr double kMarginMm = 15;

// A PDF printer at 1200 dots per inch with 15 mm margins on every side.
struct PdfPrinter
{
    explicit PdfPrinter(const QString& path, QPageSize size = QPageSize(QPageSize::A4))
        : device(QPrinter::HighResolution)
    {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        device.setPageSize(size);
        device.setPageMargins(
            QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    }
    QPrinter device;
    // Declared after device, so it is constructed after the QPrinter it refers to and destroyed
    // before it.
    TPrinter printer {device};
};

bool Black(const QImage& page, int x, int y)
{
    // A pixel counts as black when its gray level is below 64 of 255.
    return qGray(page.pixel(x, y)) < 64;
}

} // namespace

TEST(Printer, MeasuresThePrintableAreaInCanvasPixelsOf96PerInch)
{
    struct Row
    {
        QPageSize::PageSizeId size;
        int width, height; // paper less 30 mm, at 96 per inch
    };
    QTemporaryDir folder;
    // A4 gives 180 mm / 25.4 * 96 = 680.3 and 267 mm gives 1009.1; Letter, 215.9 by 279.4 mm,
    // gives about 702.6 and 942.6.
    for (const Row row : {Row {QPageSize::A4, 680, 1009}, Row {QPageSize::Letter, 702, 942}}) {
        PdfPrinter pdf(folder.filePath(QStringLiteral("size.pdf")), QPageSize(row.size));
        EXPECT_EQ(pdf.printer.Resolution(), 1200);
        // Qt rounds the paper and its margins to whole points.
        EXPECT_NEAR(pdf.printer.PageWidth(), row.width, 3);
        EXPECT_NEAR(pdf.printer.PageHeight(), row.height, 3);
    }
}

TEST(Printer, DrawsEachPageFromTheCornerOfItsPrintableAreaAtTheDevicesResolution)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    {
        PdfPrinter pdf(path);
        TPrinter& printer = pdf.printer;
        printer.BeginDoc();
        EXPECT_TRUE(printer.Printing());
        EXPECT_EQ(printer.PageNumber(), 1);
        printer.Canvas().Brush().SetColor(clBlack);
        printer.Canvas().FillRect(Bounds(96, 48, 96, 96)); // an inch square, an inch in
        printer.NewPage();
        EXPECT_EQ(printer.PageNumber(), 2);
        printer.Canvas().FillRect(Bounds(0, 0, 48, 48)); // half an inch, in the corner
        printer.EndDoc();
        EXPECT_FALSE(printer.Printing());
    }
    ASSERT_EQ(PdfTesting::PageCount(path), 2);
    const std::vector<QImage> pages = PdfTesting::Pages(path, 96);
    ASSERT_EQ(pages.size(), 2u);
    const int margin = qRound(kMarginMm / 25.4 * 96); // 57
    struct Probe
    {
        int page, x, y;
        bool black;
    };
    // Page 1's square covers 96..192 by 48..144, and page 2's covers 0..48 by 0..48. Each probe
    // sits 3 pixels inside or outside an edge, or far away, and is offset by the margin because
    // drawing starts at the printable area's corner.
    for (const Probe probe : {Probe {0, 96 + 3, 48 + 3, true}, Probe {0, 192 - 3, 144 - 3, true},
             Probe {0, 96 - 3, 96, false}, Probe {0, 192 + 3, 96, false},
             Probe {0, 144, 48 - 3, false}, Probe {0, 24, 24, false}, Probe {1, 3, 3, true},
             Probe {1, 45, 45, true}, Probe {1, 51, 24, false}, Probe {1, 120, 96, false}})
        EXPECT_EQ(Black(pages[probe.page], margin + probe.x, margin + probe.y), probe.black)
            << "page " << probe.page + 1 << " at " << probe.x << ", " << probe.y;
}

TEST(Printer, AFileThatCannotBeWrittenIsAnErrorAndNothingIsPrinting)
{
    QTemporaryDir folder;
    // The folders in the path do not exist, so the file cannot be created.
    const QString path = folder.filePath(QStringLiteral("missing/folder/sheet.pdf"));
    PdfPrinter pdf(path);
    EXPECT_THROW(pdf.printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(pdf.printer.Printing());
    EXPECT_FALSE(QFile::exists(path));
    // With no document begun, NewPage and EndDoc must throw as well.
    EXPECT_THROW(pdf.printer.NewPage(), EPrinter);
    EXPECT_THROW(pdf.printer.EndDoc(), EPrinter);
}
