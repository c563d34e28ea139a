// The main window's setup sheet, printed to PDF files through the code that the File menu's
// preview prints with, and read back with poppler's tools.
#include "setupctrls/SetupSheet.h"
#include "app/BoardPhoto.h"
#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SheetDrawing.h"
#include "setupctrls/ThreeJumper.h"
#include "support/PdfTesting.h"
#include "support/VclTesting.h"
#include "vcl/ComboBox.h"
#include "vcl/Printer.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using PdfTesting::Squeezed;

namespace {

// Each test gets a new main form and its own temporary folder. The form, declared last, is
// destroyed first, and the folder is removed with all the PDFs written into it.
class SetupSheet : public ::testing::Test
{
protected:
    SetupSheet()
    {
        // The form is shown, and the board image is rendered once before any test prints. The
        // printing tests rely on the markers having painted and listed themselves by then.
        form->Show();
        VclTesting::Render(form->BoardImage1); // the markers paint and list themselves
    }

    // The sheet as the preview's printer prints it into a PDF file.
    QString PrintToPdf(const QString& name, QPageSize size = QPageSize(QPageSize::A4),
        QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        // Files go into the test's temporary folder. A name used twice within one test overwrites
        // the earlier file, as LeavesTheCardsPrintInSight does with "print.pdf".
        const QString path = folder.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(size);
        printer.setPageOrientation(orientation);
        // The margins are 15 mm on every side for every page size and orientation, so page counts
        // and word positions depend only on size and orientation.
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // The sheet prints through the TPrinter that wraps this QPrinter. For a path it cannot
        // write, Print is expected to throw EPrinter, which
        // AFileThatCannotBeWrittenIsAnErrorNotASilentSuccess checks.
        TPrinter document(printer);
        form->SetupSheet1->Print(document);
        return path;
    }
    // As when the user opens the relay's popup and picks an item in its list.
    void Pick(int index)
    {
        // The popup is opened first so that its list exists. Setting the index does not emit
        // activated, so the signal is emitted by hand, as a user's pick would, and the program's
        // handler for a pick runs.
        form->EnableHighlight->Perform(CM_MOUSEENTER, 0);
        form->EnableBox->Combo()->setCurrentIndex(index);
        emit form->EnableBox->Combo()->activated(index);
    }
    // A press and a release of the left button on the relay jumper, in its popup.
    void ClickTheJumper()
    {
        form->EnableHighlight->Perform(CM_MOUSEENTER, 0);
        QWidget* view = form->EnablePanel->ClientView();
        // The point is taken as offsets from the jumper's Left and Top, in the coordinates of the
        // client view that receives the events.
        const QPoint at(form->EnableJumper->Left() + 21, form->EnableJumper->Top() + 9);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries LeftButton among the held buttons. The release carries NoButton,
            // since a release reports the buttons still down after it.
            QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &event);
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(nullptr);
};

// The cap's colour as pdftoppm shows it.
bool IsCap(QRgb pixel)
{
    // Counts a pixel as cap when its red lies strictly between 90 and 170 and its green and blue
    // are both under 40. For example, qRgb(128, 20, 20) counts, while qRgb(255, 0, 0) does not.
    return qRed(pixel) > 90 && qRed(pixel) < 170 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

// Where a page of one sheet differs from the same page of others.
QRect Differences(const QImage& page, const std::vector<QImage>& others)
{
    // The result is the bounding box of every pixel where page differs from any of the others, and
    // it is empty when all of them match. Each image in others must be at least as large as page,
    // since it is read at page's coordinates.
    QRect area;
    for (const QImage& other : others)
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != other.pixel(x, y))
                    area |= QRect(x, y, 1, 1);
    return area;
}

struct CapInk
{
    // The number of pixels in the area that pass IsCap.
    int pixels = 0;
    double middle = 0; // mean x of the cap's pixels
};

CapInk CapIn(const QImage& page, const QRect& area)
{
    CapInk ink;
    // The bounds are inclusive on both ends, because QRect's bottom() and right() are the last row
    // and column inside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsCap(page.pixel(x, y))) {
                ++ink.pixels;
                ink.middle += x;
            }
    // The mean is taken only when some pixel matched, so an area without cap leaves middle at 0
    // with no division by zero.
    if (ink.pixels > 0)
        ink.middle /= ink.pixels;
    return ink;
}

// Where the photograph stands on a page: the longest run of rows that are mostly not white,
// across the columns that are mostly not white in them.
QRect PhotographOn(const QImage& page)
{
    // Any pixel that is not pure white counts as ink, including pale pixels at anti-aliased edges.
    const auto inked = [&](int x, int y) { return page.pixel(x, y) != qRgb(255, 255, 255); };
    int runTop = 0, runLength = 0, bestTop = 0, bestLength = 0;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += inked(x, y);
        // A row counts when more than a third of its pixels are inked; any other row ends the run.
        // On a page 2480 pixels wide, a row needs at least 827 inked pixels.
        runLength = count > page.width() / 3 ? runLength + 1 : 0;
        // The first row of each run is recorded as the run's top.
        if (runLength == 1)
            runTop = y;
        // Because the comparison is strict, the earliest of several equally long runs is kept.
        if (runLength > bestLength) {
            bestTop = runTop;
            bestLength = runLength;
        }
    }
    int left = -1, right = -1;
    // Within the best run of rows, a column qualifies when more than half of those rows are inked
    // there. Left is the first such column and right the last, and any columns between them are
    // included whether they qualify or not.
    for (int x = 0; x < page.width(); ++x) {
        int count = 0;
        for (int y = bestTop; y < bestTop + bestLength; ++y)
            count += inked(x, y);
        if (count > bestLength / 2) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    // If no column qualifies, left and right stay -1. The bottom is the run's last row, since a
    // QRect built from two points includes both corners.
    return QRect(QPoint(left, bestTop), QPoint(right, bestTop + bestLength - 1));
}

// The largest difference in a colour channel between two pixels.
int ColourDistance(QRgb a, QRgb b)
{
    // For example, (200, 100, 50) against (190, 130, 50) gives 30, the green difference.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST_F(SetupSheet, HoldsTheTitleEveryMarkersTitleAndTextAndTheSupportTextOnOneOrTwoPages)
{
    // The expected pieces are the header, both topics' titles and labels, the support text, and
    // then every line of both panels' text.
    QStringList expected {form->SetSup->HeaderText(), QStringLiteral("Connecting The Watchdog"),
        QStringLiteral("Provided cable, to motherboard"), QStringLiteral("Reset button cable"),
        QStringLiteral("GND"), QStringLiteral("Relay Enabling"), QStringLiteral("ON"),
        QStringLiteral("EN"), form->SetSup->TechSupportText()};
    expected << form->ConnectPanel->Lines().ToStringList()
             << form->EnablePanel->Lines().ToStringList();
    // Checks that the header really is the program's title before the test relies on it being
    // printed.
    ASSERT_EQ(expected.front(), QStringLiteral("ZX-4410 Series Settings Program"));
    // A4 and Letter are each printed in portrait and must each take one or two pages.
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(size).toStdString());
        const QString pdf
            = PrintToPdf(QPageSize::key(size) + QStringLiteral(".pdf"), QPageSize(size));
        const int pages = PdfTesting::PageCount(pdf);
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, 2);
        // Both the extracted text and each expected piece are squeezed before comparing, the same
        // form in which the titles are searched below as "ConnectingTheWatchdog".
        const QString text = Squeezed(PdfTesting::Text(pdf));
        for (const QString& piece : expected)
            EXPECT_TRUE(text.contains(Squeezed(piece))) << piece.toStdString();
        EXPECT_LT(text.indexOf(QStringLiteral("ConnectingTheWatchdog")),
            text.indexOf(QStringLiteral("RelayEnabling")))
            << "in the Settings menu's order";
        // The support text ends at the foot of the page, above the page number.
        const QRectF last = PdfTesting::WordPlace(pdf, QStringLiteral("Software"));
        EXPECT_GT(last.bottom(), 0.85);
        EXPECT_LT(last.bottom(), 0.97);
    }
}

// Each page that shows a topic's text shows its title: on the page the topic starts on, or
// marked as continued on a page it runs on to.
TEST_F(SetupSheet, KeepsEachTopicsTextUnderItsTitleUprightAndInLandscape)
{
    struct Row
    {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        int mostPages;
    };
    // Every size and orientation allows at most two pages.
    const Row rows[] = {{QPageSize::A4, QPageLayout::Portrait, 2},
        {QPageSize::Letter, QPageLayout::Portrait, 2}, {QPageSize::A4, QPageLayout::Landscape, 2},
        {QPageSize::Letter, QPageLayout::Landscape, 2}};
    for (const Row& row : rows) {
        const QString name = QPageSize::key(row.size)
            + (row.orientation == QPageLayout::Landscape ? QStringLiteral("-landscape")
                                                         : QStringLiteral("-portrait"));
        SCOPED_TRACE(name.toStdString());
        const QString pdf
            = PrintToPdf(name + QStringLiteral(".pdf"), QPageSize(row.size), row.orientation);
        EXPECT_LE(PdfTesting::PageCount(pdf), row.mostPages);
        // Splitting on form feed gives one entry per page, the separator that the extracted text
        // places between pages.
        const QStringList pages = PdfTesting::Text(pdf).split(QLatin1Char('\f'));
        for (TBoardHighlight* marker : {form->ConnectHighlight, form->EnableHighlight}) {
            const QString title = Squeezed(marker->DisplayTitle());
            SCOPED_TRACE(title.toStdString());
            int firstPage = -1;
            for (int page = 0; page < pages.size(); ++page) {
                const QString text = Squeezed(pages[page]);
                const QStringList lines = marker->RadioPanel()->Lines().ToStringList();
                // A page shows the topic when any non-blank line of the panel's text appears on
                // it. Blank lines are skipped, because a squeezed empty line would be contained in
                // every page.
                const bool showsTopic
                    = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                          return !line.trimmed().isEmpty() && text.contains(Squeezed(line));
                      });
                if (!showsTopic)
                    continue;
                // The first page showing the topic must carry its title. Every later page showing
                // it must carry the title followed directly by "(continued)", with no space left
                // once squeezed.
                if (firstPage < 0)
                    firstPage = page;
                EXPECT_TRUE(text.contains(title)) << "page " << page + 1;
                if (page > firstPage) {
                    EXPECT_TRUE(text.contains(title + QStringLiteral("(continued)")))
                        << "page " << page + 1;
                }
            }
            EXPECT_GE(firstPage, 0) << "the topic is on the sheet";
        }
    }
}

// After each pick, only the picked entry's words are added to the sheet, and they come after the
// relay topic's title.
TEST_F(SetupSheet, NamesTheRelaysSettingByTheListsEntry)
{
    struct Row
    {
        int item;
        const char* words;
    };
    // "Watchdog-Controlled" also stands once in the panel's text; the other two do not, with
    // capitals.
    const Row rows[]
        = {{1, "Always De-Energized"}, {2, "Always Energized"}, {0, "Watchdog-Controlled"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        Pick(row.item);
        const QString text
            = Squeezed(PdfTesting::Text(PrintToPdf(QStringLiteral("item%1.pdf").arg(row.item))));
        // The last occurrence of the picked words must come after the relay's title, so that the
        // setting is printed within or after the relay topic.
        EXPECT_GT(text.lastIndexOf(Squeezed(QString::fromLatin1(row.words))),
            text.indexOf(QStringLiteral("RelayEnabling")))
            << "with the relay";
        for (const Row& entry : rows) {
            // The expected count is the entry's occurrences in the panel text plus one if it is
            // the picked entry. After picking 0, "Watchdog-Controlled" appears twice; after
            // picking 1, "Always De-Energized" appears once and "Always Energized" not at all.
            const int inText = entry.item == 0 ? 1 : 0;
            EXPECT_EQ(text.count(Squeezed(QString::fromLatin1(entry.words))),
                inText + (entry.item == row.item ? 1 : 0))
                << entry.words;
        }
    }
}

TEST_F(SetupSheet, DrawsTheRelayCapWhereTheProgramHasIt)
{
    // The same sheet is printed at 100 dpi in three jumper states, and the states are compared
    // page by page.
    ASSERT_EQ(form->EnableJumper->JumperState(), jsRight);
    const std::vector<QImage> right
        = PdfTesting::Pages(PrintToPdf(QStringLiteral("right.pdf")), 100);
    // The click also moves the list to item 1, as the next assertion checks.
    ClickTheJumper(); // jsRight -> jsOpen
    ASSERT_EQ(form->EnableJumper->JumperState(), jsOpen);
    ASSERT_EQ(form->EnableBox->ItemIndex(), 1);
    const std::vector<QImage> open = PdfTesting::Pages(PrintToPdf(QStringLiteral("open.pdf")), 100);
    // A pick in the list moves the jumper too: item 2 sets jsLeft.
    Pick(2);
    ASSERT_EQ(form->EnableJumper->JumperState(), jsLeft);
    const std::vector<QImage> left = PdfTesting::Pages(PrintToPdf(QStringLiteral("left.pdf")), 100);

    // The pages are compared by index, so all three prints need the same page count.
    ASSERT_EQ(right.size(), open.size());
    ASSERT_EQ(right.size(), left.size());
    int pagesWithTheJumper = 0;
    for (std::size_t page = 0; page < right.size(); ++page) {
        // Only the jumper and the words beside it differ.
        const QRect area = Differences(right[page], {open[page], left[page]});
        if (area.isEmpty())
            continue;
        ++pagesWithTheJumper;
        const CapInk onRight = CapIn(right[page], area);
        const CapInk onLeft = CapIn(left[page], area);
        // In the differing area, the open state shows no cap pixels, while the right state shows
        // over 100. The left cap's count must be within a fifth of the right one's, and its mean x
        // must be at least 10 pixels further left.
        EXPECT_EQ(CapIn(open[page], area).pixels, 0) << "no cap";
        EXPECT_GT(onRight.pixels, 100);
        EXPECT_NEAR(onLeft.pixels, onRight.pixels, onRight.pixels / 5) << "a cap as large";
        EXPECT_LT(onLeft.middle + 10, onRight.middle) << "left, towards ON, of where it was";
    }
    // Exactly one page may show the jumper.
    EXPECT_EQ(pagesWithTheJumper, 1);
}

TEST_F(SetupSheet, IsTheSameWhetherOrNotThePopupsWereEverBuiltAndChangesNothing)
{
    // The sheet is printed before any popup has been built.
    const QString before = PrintToPdf(QStringLiteral("before.pdf"));
    EXPECT_EQ(form->EnableHighlight->Popup(), nullptr) << "printing builds no popup";
    EXPECT_EQ(form->EnableBox->ItemIndex(), -1) << "nor picks an item";
    // Each popup is opened and then closed, so both exist for the second print.
    for (TBoardHighlight* marker : {form->ConnectHighlight, form->EnableHighlight}) {
        marker->Perform(CM_MOUSEENTER, 0);
        ASSERT_NE(marker->Popup(), nullptr);
        marker->Popup()->Close();
    }
    ASSERT_EQ(form->EnableJumper->JumperState(), jsRight) << "the same settings";
    const QString after = PrintToPdf(QStringLiteral("after.pdf"));

    // The text must match, and so must every page image at 50 dpi, pixel for pixel.
    EXPECT_EQ(PdfTesting::Text(after), PdfTesting::Text(before));
    const std::vector<QImage> pagesBefore = PdfTesting::Pages(before, 50);
    const std::vector<QImage> pagesAfter = PdfTesting::Pages(after, 50);
    ASSERT_EQ(pagesAfter.size(), pagesBefore.size());
    for (std::size_t page = 0; page < pagesBefore.size(); ++page)
        EXPECT_TRUE(pagesAfter[page] == pagesBefore[page]) << "page " << page + 1;
}

TEST_F(SetupSheet, AFileThatCannotBeWrittenIsAnErrorNotASilentSuccess)
{
    // The target lies in a subfolder that does not exist. Printing must throw EPrinter and must
    // leave no file at that path.
    EXPECT_THROW(PrintToPdf(QStringLiteral("missing/sheet.pdf")), EPrinter);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing/sheet.pdf"))));
}

// The whole sheet as a person sees it, against the approved rendering, but for the corner with
// the date, which changes daily. After a change to the sheet's looks, write a new reference
// with ZX_UPDATE_GOLDEN=1 set and look at it before committing it.
TEST_F(SetupSheet, LooksAsApproved)
{
    // The reference is one A4 portrait page rendered at 50 dpi.
    const std::vector<QImage> pages = PdfTesting::Pages(PrintToPdf(QStringLiteral("a4.pdf")), 50);
    ASSERT_EQ(pages.size(), 1u);
    QImage page = pages.front();
    // The top-right corner, from 60% of the width to the right edge and the top tenth of the
    // height, is painted magenta before any saving or comparing. The stored reference therefore
    // holds the same mask.
    QPainter(&page).fillRect(
        QRect(page.width() * 6 / 10, 0, page.width(), page.height() / 10), Qt::magenta);
    const QString reference = QStringLiteral(ZX_GOLDEN_DIR "/setup-sheet-a4.png");
    // With the variable set, the current page is saved as the new reference and the test is
    // skipped, so that run checks nothing.
    if (qEnvironmentVariableIsSet("ZX_UPDATE_GOLDEN")) {
        ASSERT_TRUE(page.save(reference));
        GTEST_SKIP() << "wrote " << reference.toStdString();
    }
    // The reference is read back as RGB32 and compared pixel by pixel. One differing pixel fails
    // the test, and the message gives the bounding box of all the differences.
    const QImage approved = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), approved.size());
    QRect differences;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != approved.pixel(x, y))
                differences |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differences.isEmpty())
        << "the sheet differs from " << reference.toStdString() << " in (" << differences.x()
        << ", " << differences.y() << ") " << differences.width() << " x " << differences.height()
        << " at 50 dpi";
}

// The numbers on the photograph hide none of the card's print: every marking outside the
// rings looks on the sheet as on the photograph, compared in cells of about five picture pixels
// so that the printer's resampling does not count.
TEST_F(SetupSheet, LeavesTheCardsPrintInSight)
{
    // The photograph and its printed copy are both reduced to the same grid of 5-pixel cells, so
    // cell (x, y) covers the same part of the card in each.
    constexpr int kCell = 5;
    const QImage picture
        = RingedPhotograph(*form->BoardImage1, {}, 1.0).convertToFormat(QImage::Format_RGB32);
    // Integer division drops partial cells, so an 803 by 602 picture gives 160 by 120 cells.
    const QSize cells = picture.size() / kCell;
    const QImage reference = picture.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::vector<TRect> markings = BoardPhotoMarkings();
    ASSERT_FALSE(markings.empty());
    const std::vector<TBoardHighlight*> markers = {form->ConnectHighlight, form->EnableHighlight};
    for (const QPageLayout::Orientation orientation :
        {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "upright" : "landscape");
        // Only the first page is used, rendered at 300 dpi.
        const QImage page = PdfTesting::Pages(
            PrintToPdf(QStringLiteral("print.pdf"), QPageSize(QPageSize::A4), orientation), 300)
                                .front();
        const QRect photograph = PhotographOn(page).adjusted(1, 1, -1, -1); // inside the frame
        // Aspect ratios within 0.02 of each other show that PhotographOn found the photograph and
        // not some other inked block.
        ASSERT_NEAR(double(photograph.width()) / photograph.height(),
            double(picture.width()) / picture.height(), 0.02)
            << "the photograph found on the page";
        // The page is cropped to the photograph and scaled to the reference's cell grid, without
        // keeping the aspect ratio.
        const QImage printed = page.copy(photograph)
                                   .convertToFormat(QImage::Format_RGB32)
                                   .scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const TRect& marking : markings) {
            int worst = 0;
            // The marking's picture coordinates, divided by the cell size, become cell indexes.
            // The ends are exclusive, so a partial cell at the right or bottom is not checked.
            for (int y = marking.Top / kCell; y < marking.Bottom / kCell; ++y)
                for (int x = marking.Left / kCell; x < marking.Right / kCell; ++x) {
                    // Each cell is rebuilt in picture pixels and tested against every marker's
                    // BoundsRect. The comparisons are strict, so a cell that only touches a ring
                    // does not overlap it.
                    const TRect cell = Bounds(x * kCell, y * kCell, kCell, kCell);
                    const bool inARing = std::any_of(
                        markers.begin(), markers.end(), [&](const TBoardHighlight* marker) {
                            const TRect ring = marker->BoundsRect();
                            return cell.Left < ring.Right && ring.Left < cell.Right
                                && cell.Top < ring.Bottom && ring.Top < cell.Bottom;
                        });
                    // Cells that overlap a ring are skipped. Every other cell in the marking adds
                    // its channel distance, and the largest must stay under 40.
                    if (!inARing)
                        worst = std::max(
                            worst, ColourDistance(printed.pixel(x, y), reference.pixel(x, y)));
                }
            EXPECT_LT(worst, 40) << "the marking at " << marking.Left << ", " << marking.Top;
        }
    }
}
