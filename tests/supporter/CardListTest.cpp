/*
 * Checks that a supporter host lists, in the memo of its list window, the cards a board driver
 * reports, and titles its header by whether any were found. Each test points the driver loader at
 * a library through CardList, answers card indexes through OnGetCardString, then calls
 * BuildWindows (or lets FirstIdle call it) and checks the memo lines, captions, menu entry, driver
 * state and the indexes asked for. The fixture resets the driver before and after each test and
 * clears the path override, because a driver once loaded stays loaded.
 */
#include "setupctrls/HelpForm.h"
#include "setupctrls/PCIForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SupporterHost.h"
#include "support/TornixTesting.h"
#include "support/VclTesting.h"
#include "tornix/Tornix.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"
#include "vcl/SysUtils.h"
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using SupporterTesting::SupporterHost;
using VclTesting::MessageBoxRecorder;
using VclTesting::ProcessEventsAndIdle;

namespace {

// No library exists at this path, so loading the driver from it fails.
constexpr const char* MissingLibrary = "/nonexistent/libTORNIX.so";
// Long enough that anything queued to show later, such as the help window, would have shown by the
// end of the wait.
constexpr int SeveralTicksMs = 350;

// Takes each text as Latin-1; an empty vector gives an empty list.
QStringList Strings(const std::vector<const char*>& texts)
{
    QStringList strings;
    for (const char* text : texts)
        strings.append(QString::fromLatin1(text));
    return strings;
}

// A host that describes its cards: the board driver comes from the library given.
class CardList : public SupporterHost
{
protected:
    // Without this reset a driver loaded by an earlier test would carry over, as
    // LoadsTheDriverOnceForGood shows it otherwise does.
    CardList() { Tornix::ResetBoardDriverForTests(); }
    ~CardList() override
    {
        // The empty path is set before the reset, so the next test loads from the default path
        // unless it overrides it again.
        Tornix::OverrideLibraryPathForTests({});
        Tornix::ResetBoardDriverForTests();
    }

    void UseLibrary(const char* path) { Tornix::OverrideLibraryPathForTests(path); }

    // Answers each card index with the text of its own, empty beyond them.
    void AnswerCards(const QStringList& texts)
    {
        // The texts are captured by value, so the handler outlives the caller's list. Each index
        // is recorded in asked, in the order asked, for the tests to check.
        sup->OnGetCardString = [this, texts](TObject* sender, std::int32_t index) {
            EXPECT_EQ(sender, sup);
            asked.push_back(index);
            return index < texts.size() ? texts.at(index) : String();
        };
    }

    // BuildWindows writes one memo line per card with a non-empty text, or a single "No Card
    // Found" line.
    QStringList ListedLines() const { return sup->PCIForm()->PCIMemo()->Lines().ToStringList(); }

    std::vector<std::int32_t> asked;
};

struct ListingRow
{
    const char* Case;
    const char* Library;
    std::vector<const char*> Texts;
    // Chooses the header shown when no card is found: "No ZX-4410 Series Card Found" when true,
    // "No ZX-4410 Found" when false.
    bool bSeries;
    std::vector<const char*> Lines;
    const char* Header;
    // False whenever the library lacks a function, even when the cards are still listed, as
    // LibraryLacksAnotherName shows.
    bool DriverLoaded;
    int Asked; // card indexes asked for, 0 up
};

class Listing : public CardList, public ::testing::WithParamInterface<ListingRow>
{
};

} // namespace

TEST_P(Listing, ListsTheCardsTheDriverCountsAndTitlesTheHeader)
{
    const ListingRow& row = GetParam();
    UseLibrary(row.Library);
    AnswerCards(Strings(row.Texts));
    sup->SetbSeries(row.bSeries);
    sup->BuildWindows();
    EXPECT_EQ(ListedLines(), Strings(row.Lines));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QString::fromLatin1(row.Header));
    // The header label and the printed title must agree.
    EXPECT_EQ(sup->HeaderText(), QString::fromLatin1(row.Header)) << "the title the sheet prints";
    EXPECT_EQ(Tornix::DriverLoaded(), row.DriverLoaded);
    // An assertion, so that the loop below never reads past the end of asked; the loop then checks
    // the indexes came as 0, 1, 2 and so on.
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(row.Asked));
    for (int i = 0; i < row.Asked; ++i)
        EXPECT_EQ(asked[i], i);
}

// The lambda names each instance by its Case. In EveryTextEmpty both cards are asked for, but
// empty texts leave no line, so the memo and header fall back to the no-card forms. ZeroCards and
// NegativeCount load the driver yet ask for no card.
INSTANTIATE_TEST_SUITE_P(Rows, Listing,
    ::testing::Values(ListingRow {"TwoCards", TORNIX_STANDIN_FULL, {"A", "B"}, true, {"A", "B"},
                          "ZX-4410 Series Settings Program", true, 2},
        ListingRow {"LibraryLacksAnotherName", TORNIX_STANDIN_NO_RELOUTPORTDWORD, {"A", "B"}, true,
            {"A", "B"}, "ZX-4410 Series Settings Program", false, 2},
        ListingRow {"LibraryLacksTheCardCount", TORNIX_STANDIN_NO_GETNUMCARDS, {"A", "B"}, true,
            {"No Card Found"}, "No ZX-4410 Series Card Found", false, 0},
        ListingRow {"NoLibrary", MissingLibrary, {"A"}, true, {"No Card Found"},
            "No ZX-4410 Series Card Found", false, 0},
        ListingRow {"NoLibraryWithoutSeries", MissingLibrary, {"A"}, false, {"No Card Found"},
            "No ZX-4410 Found", false, 0},
        ListingRow {"ZeroCards", TORNIX_STANDIN_ZERO_CARDS, {"A"}, true, {"No Card Found"},
            "No ZX-4410 Series Card Found", true, 0},
        ListingRow {"NegativeCount", TORNIX_STANDIN_NEGATIVE_COUNT, {"A"}, true, {"No Card Found"},
            "No ZX-4410 Series Card Found", true, 0},
        ListingRow {"EveryTextEmpty", TORNIX_STANDIN_FULL, {"", ""}, true, {"No Card Found"},
            "No ZX-4410 Series Card Found", true, 2},
        // The huge count is bounded to 256 cards.
        ListingRow {"EmptyTextLeavesNoLine", TORNIX_STANDIN_HUGE_COUNT, {"A", "", "C"}, true,
            {"A", "C"}, "ZX-4410 Series Settings Program", true, 256}),
    [](const auto& info) { return std::string(info.param.Case); });

// The library's huge count is cut to 256, so indexes 0 to 255 are asked for and listed as "Card 0"
// to "Card 255".
TEST_F(CardList, AsksForNoMoreThan256CardsWhateverTheDriverCounts)
{
    UseLibrary(TORNIX_STANDIN_HUGE_COUNT);
    sup->OnGetCardString = [this](TObject*, std::int32_t index) {
        asked.push_back(index);
        return QStringLiteral("Card %1").arg(index);
    };
    sup->BuildWindows();
    EXPECT_EQ(asked.size(), 256u);
    const QStringList lines = ListedLines();
    ASSERT_EQ(lines.size(), 256);
    EXPECT_EQ(lines.first(), QStringLiteral("Card 0"));
    EXPECT_EQ(lines.last(), QStringLiteral("Card 255"));
}

TEST_F(CardList, LoadsTheDriverOnceForGood)
{
    UseLibrary(TORNIX_STANDIN_FULL);
    AnswerCards({QStringLiteral("A"), QStringLiteral("B")});
    sup->BuildWindows();
    ASSERT_TRUE(Tornix::DriverLoaded());
    // Loading again from a missing path keeps the first driver: it still counts the 2 cards of the
    // first library.
    UseLibrary(MissingLibrary);
    Tornix::LoadBoardDriver();
    EXPECT_TRUE(Tornix::DriverLoaded());
    ASSERT_NE(Tornix::GetNumCards(), nullptr);
    EXPECT_EQ(Tornix::GetNumCards()(), 2);
}

TEST_F(CardList, ShowsTheListAtOnceBeforeTheHelpWindow)
{
    UseLibrary(TORNIX_STANDIN_FULL);
    AnswerCards({QStringLiteral("A"), QStringLiteral("B")});
    sup->BuildWindows();
    TPCIForm* list = sup->PCIForm();
    ASSERT_NE(list, nullptr);
    // main is the fixture's main form, which owns the list window.
    EXPECT_EQ(list->Owner(), &main);
    EXPECT_EQ(list->Caption(), QStringLiteral("ZX-4410 Cards installed"));
    EXPECT_TRUE(list->Visible());
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_TRUE(sup->HelpForm()->HelpRich()->Text().contains(QStringLiteral(
        "To see a list of ZX-4410 cards installed, click \"Display ZX-4410 Cards Installed\" under "
        "the File menu.")));
    list->CloseButton()->Click();
    EXPECT_FALSE(list->Visible());
}

TEST_F(CardList, PutsItsEntryFirstInTheFirstFileMenu)
{
    UseLibrary(MissingLibrary);
    // The entry must go into the first "&File" menu (index 1), ahead of its existing Exit item,
    // leaving the Help menu and the second File menu empty.
    TMainMenu* menu
        = AddMenu({QStringLiteral("&Help"), QStringLiteral("&File"), QStringLiteral("&File")});
    TMenuItem* file = menu->Items()->Items(1);
    auto* exit = new TMenuItem(file);
    exit->SetCaption(QStringLiteral("&Exit"));
    file->Add(exit);
    AnswerCards({});
    sup->BuildWindows();

    ASSERT_EQ(file->Count(), 2);
    TMenuItem* entry = file->Items(0);
    EXPECT_EQ(entry->Name(), QStringLiteral("DisplayPCI"));
    EXPECT_EQ(entry->Caption(), QStringLiteral("Display ZX-4410 Cards Installed"));
    EXPECT_EQ(entry->Owner(), file);
    EXPECT_EQ(file->Items(1), exit);
    EXPECT_EQ(menu->Items()->Items(0)->Count(), 0);
    EXPECT_EQ(menu->Items()->Items(2)->Count(), 0);

    // After the window is closed, the entry must show it again and make it the active one.
    sup->PCIForm()->CloseButton()->Click();
    ASSERT_FALSE(sup->PCIForm()->Visible());
    entry->Click();
    EXPECT_TRUE(sup->PCIForm()->Visible());
    EXPECT_TRUE(sup->PCIForm()->Active());
}

TEST_F(CardList, NamesTheAlternativeCardInTheEntryAndTheWindow)
{
    UseLibrary(MissingLibrary);
    TMainMenu* menu = AddMenu({QStringLiteral("&File")});
    // Switches the name in the entry, the window caption and the header from ZX-4410 to ZX-4420.
    sup->SetUseCardNameB(true);
    AnswerCards({});
    sup->BuildWindows();
    ASSERT_EQ(menu->Items()->Items(0)->Count(), 1);
    EXPECT_EQ(menu->Items()->Items(0)->Items(0)->Caption(),
        QStringLiteral("Display ZX-4420 Cards Installed"));
    EXPECT_EQ(sup->PCIForm()->Caption(), QStringLiteral("ZX-4420 Cards installed"));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("No ZX-4420 Series Card Found"));
}

TEST_F(CardList, MakesNoEntryInAFileMenuCaptionedWithoutTheAmpersand)
{
    UseLibrary(MissingLibrary);
    // A caption without the ampersand is not taken for the File menu, yet the list window is still
    // made and shown.
    TMainMenu* menu = AddMenu({QStringLiteral("File")});
    AnswerCards({});
    sup->BuildWindows();
    EXPECT_EQ(menu->Items()->Items(0)->Count(), 0);
    ASSERT_NE(sup->PCIForm(), nullptr);
    EXPECT_TRUE(sup->PCIForm()->Visible());
}

// The error ends the build where it happened: the list window is up, the header has no text and
// the help window does not show itself.
TEST_F(CardList, AnErrorFromTheHostIsReportedAndEndsTheBuild)
{
    UseLibrary(TORNIX_STANDIN_FULL);
    // Every card read throws, so the build stops at the first card.
    sup->OnGetCardString = [](TObject*, std::int32_t) -> String {
        throw Exception(QStringLiteral("The card could not be read"));
    };
    MessageBoxRecorder boxes;
    // BuildWindows runs as it would on the program's first idle; ProcessEventsAndIdle drives that
    // idle handler.
    Application->OnIdle = std::bind_front(&TSetupSupporter::FirstIdle, sup);
    ProcessEventsAndIdle();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("The card could not be read"));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), String());
    EXPECT_FALSE(sup->HelpPending());
    EXPECT_TRUE(sup->PCIForm()->Visible());
    // After the wait, neither a help window nor a second message box may have appeared.
    QTest::qWait(SeveralTicksMs);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_EQ(boxes.Shown().size(), 1u);
}
