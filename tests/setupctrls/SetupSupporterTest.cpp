/*
 * Checks TSetupSupporter through SupporterHost, which provides the supporter `sup` and the main
 * window `main`. BuildWindows puts a header label on the main window and builds the help and
 * support windows, both hidden. It also starts a 100 ms timer, and the first tick of that timer
 * shows the help window and stops the timer. FirstIdle runs BuildWindows once and clears
 * Application->OnIdle. The tests also cover a refused timer, and what happens when the supporter
 * is freed or there is no main window.
 */
#include "setupctrls/SetupSupporter.h"
#include "SupporterHost.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/TechForm.h"
#include "support/TimerRefusal.h"
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"
#include "vcl/Screen.h"
#include "vcl/SysUtils.h"
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

using SupporterTesting::SupporterHost;
using SupporterTesting::SupportPhrase;
using VclTesting::MessageBoxRecorder;
using VclTesting::ProcessEventsAndIdle;

namespace {
// Long enough for a few ticks of the 100 ms timer.
constexpr int SeveralTicksMs = 350;
} // namespace

// A supporter with no owner has empty names and events, 8 channels, and no windows until
// BuildWindows runs.
TEST(SetupSupporter, StartsWithItsDefaultSettings)
{
    TSetupSupporter sup(nullptr);
    EXPECT_EQ(sup.CompanyName(), String());
    EXPECT_EQ(sup.CardNameA(), String());
    EXPECT_EQ(sup.CardNameB(), String());
    EXPECT_FALSE(sup.UseCardNameB());
    EXPECT_EQ(sup.CallHow(), String());
    EXPECT_EQ(sup.Channels(), 8);
    EXPECT_TRUE(sup.ChangeButtons());
    EXPECT_TRUE(sup.bSeries());
    EXPECT_FALSE(sup.OnGetCardString);
    EXPECT_FALSE(sup.OnGetCalibString);
    EXPECT_FALSE(sup.OnStopButtonClick);
    EXPECT_FALSE(sup.OnStartButtonClick);
    EXPECT_FALSE(sup.OnBeginCalib());
    EXPECT_FALSE(sup.HelpPending());
    EXPECT_FALSE(sup.Calibrating());
    EXPECT_EQ(sup.HeaderLabel(), nullptr);
    EXPECT_EQ(sup.HelpForm(), nullptr);
    EXPECT_EQ(sup.TechForm(), nullptr);
    EXPECT_EQ(sup.PCIForm(), nullptr);
    EXPECT_TRUE(sup.CalibDisplays().empty());
}

using BuildingTheWindows = SupporterHost;

TEST_F(BuildingTheWindows, PutsTheHeaderLabelAcrossTheTopOfTheMainWindow)
{
    sup->BuildWindows();
    const TLabel* header = sup->HeaderLabel();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Name(), QStringLiteral("HeaderLabel"));
    EXPECT_EQ(header->Owner(), &main);
    EXPECT_EQ(header->Parent(), &main);
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(header->Alignment(), taCenter);
    EXPECT_EQ(header->Font().Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(header->Font().Size(), 18);
    EXPECT_EQ(header->Font().Style(), fsBold);
    EXPECT_EQ(header->Font().Color(), clBlack);
    EXPECT_EQ(header->BoundsRect().Width(), main.ClientWidth());
    EXPECT_EQ(header->Caption(), QStringLiteral("ZX-4410 Series Settings Program"));
}

TEST_F(BuildingTheWindows, BuildsTheHelpAndSupportWindowsHiddenAndOwnedByTheMainWindow)
{
    const int formsBefore = Screen->FormCount();
    sup->BuildWindows();
    // Exactly two forms are added, help and support. No PCI form is built.
    EXPECT_EQ(Screen->FormCount(), formsBefore + 2);
    ASSERT_NE(sup->HelpForm(), nullptr);
    ASSERT_NE(sup->TechForm(), nullptr);
    EXPECT_EQ(sup->PCIForm(), nullptr);
    EXPECT_EQ(sup->HelpForm()->Owner(), &main);
    EXPECT_EQ(sup->TechForm()->Owner(), &main);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_FALSE(sup->TechForm()->Visible());
    EXPECT_TRUE(sup->HelpPending());
    // The offscreen test screen is 1280 x 1024.
    EXPECT_EQ(sup->HelpForm()->ClientWidth(), 488);
    EXPECT_EQ(sup->HelpForm()->ClientHeight(), 221);
    // Without a card list the help document does not mention one.
    EXPECT_FALSE(sup->HelpForm()->HelpRich()->Text().contains(QStringLiteral("To see a list")));
}

TEST_F(BuildingTheWindows, GivesTheSupportWindowTheMakersNameTwiceAndThePhrase)
{
    sup->BuildWindows();
    const String text = sup->TechForm()->TechMemo()->Text();
    // The line endings may differ between the memo and TechSupportText, so carriage returns are
    // removed before comparing.
    EXPECT_EQ(
        sup->TechSupportText().remove(QLatin1Char('\r')), String(text).remove(QLatin1Char('\r')))
        << "the text the sheet prints";
    EXPECT_EQ(text.count(QStringLiteral("VARDO")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("and VARDO stands ready to provide that help.")));
    EXPECT_TRUE(text.contains(QStringLiteral("You can call us ") + SupportPhrase
        + QStringLiteral(" for any of your product questions.")));
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("have the VARDO product manual and Software Master CD at hand.")));
}

TEST_F(BuildingTheWindows, HidesTheSupportWindowWithItsCloseButton)
{
    sup->BuildWindows();
    TTechForm* tech = sup->TechForm();
    tech->Show();
    tech->CloseButton()->Click();
    EXPECT_FALSE(tech->Visible());
}

// UseCardNameB chooses which card's name appears. bSeries chooses whether "Series" follows that
// name. The help title is the header with the maker's name in front.
struct NamingRow
{
    const char* Case;
    bool UseCardNameB;
    bool bSeries;
    const char* Header;
    const char* HelpTitle;
};

class NamingTheCard : public SupporterHost, public ::testing::WithParamInterface<NamingRow>
{
};

// The header text is already right before BuildWindows, so it is computed from the settings rather
// than read back from the label.
TEST_P(NamingTheCard, InTheHeaderAndTheHelpTitle)
{
    sup->SetUseCardNameB(GetParam().UseCardNameB);
    sup->SetbSeries(GetParam().bSeries);
    EXPECT_EQ(sup->HeaderText(), QString::fromLatin1(GetParam().Header)) << "before the build";
    sup->BuildWindows();
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QString::fromLatin1(GetParam().Header));
    EXPECT_EQ(sup->HeaderText(), QString::fromLatin1(GetParam().Header));
    EXPECT_EQ(sup->HelpForm()->HelpRich()->Editor()->document()->firstBlock().text(),
        QString::fromLatin1(GetParam().HelpTitle));
}

INSTANTIATE_TEST_SUITE_P(Rows, NamingTheCard,
    ::testing::Values(NamingRow {"CardNameA", false, true, "ZX-4410 Series Settings Program",
                          "VARDO ZX-4410 Series Settings Program"},
        NamingRow {"CardNameB", true, true, "ZX-4420 Series Settings Program",
            "VARDO ZX-4420 Series Settings Program"},
        NamingRow {"NoSeries", false, false, "ZX-4410 Settings Program",
            "VARDO ZX-4410 Settings Program"}),
    [](const auto& info) { return std::string(info.param.Case); });

using FirstIdle = SupporterHost;

TEST_F(FirstIdle, UnhooksItselfAndBuildsOnceOverManyIdles)
{
    const int formsBefore = Screen->FormCount();
    // bind_front binds sup as the object, so OnIdle calls sup->FirstIdle with the sender and done
    // flag. Five idle passes show that the build happens once and that the handler then removes
    // itself.
    Application->OnIdle = std::bind_front(&TSetupSupporter::FirstIdle, sup);
    for (int i = 0; i < 5; ++i)
        ProcessEventsAndIdle();
    EXPECT_FALSE(Application->OnIdle);
    EXPECT_EQ(Screen->FormCount(), formsBefore + 2);
    EXPECT_NE(sup->HeaderLabel(), nullptr);
}

class FirstIdleDone : public SupporterHost, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FirstIdleDone, IsLeftAsTheApplicationPassedIt)
{
    bool done = GetParam();
    // A handler that does nothing is set beforehand, so that the later check can show FirstIdle
    // clearing it. The done flag must come back exactly as it was passed, whether true or false.
    Application->OnIdle = [](TObject*, bool&) {};
    sup->FirstIdle(Application, done);
    EXPECT_EQ(done, GetParam());
    EXPECT_FALSE(Application->OnIdle);
    EXPECT_NE(sup->HelpForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Both, FirstIdleDone, ::testing::Bool());

using HelpTimer = SupporterHost;

TEST_F(HelpTimer, ShowsTheHelpWindowAtTheFirstTickAndStops)
{
    sup->BuildWindows();
    THelpForm* help = sup->HelpForm();
    EXPECT_FALSE(help->Visible());
    // One tick is enough: it shows and activates the help window and clears HelpPending.
    sup->TimerTick();
    EXPECT_TRUE(help->Visible());
    EXPECT_TRUE(help->Active());
    EXPECT_FALSE(sup->HelpPending());
}

TEST_F(HelpTimer, ShowsTheHelpWindowAboutATenthOfASecondAfterTheFirstIdle)
{
    Application->OnIdle = std::bind_front(&TSetupSupporter::FirstIdle, sup);
    ProcessEventsAndIdle();
    ASSERT_NE(sup->HelpForm(), nullptr);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    // The help window waits for the timer's first tick instead of appearing during the idle pass.
    // The tick is then waited for, for up to 2 s.
    EXPECT_EQ(LastTimerPeriodMs(), 100) << "the help window waits for the timer's first tick";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sup->HelpForm()->Visible(); }, 2000));
    EXPECT_FALSE(sup->HelpPending());
    // The timer has stopped: another tick would poll the channels, and with no reading event
    // that would show a message box, which fails the test.
    sup->HelpForm()->Hide();
    QTest::qWait(SeveralTicksMs);
    EXPECT_FALSE(sup->HelpForm()->Visible());
}

TEST_F(HelpTimer, RefusedReportsNotEnoughTimersAndKeepsWhatWasBuilt)
{
    // While the refusal is in force, no timer can be started. FirstIdle catches the failure and
    // shows one message box. It keeps the header and the support window and leaves help pending.
    const TimerRefusal refusal;
    MessageBoxRecorder boxes;
    Application->OnIdle = std::bind_front(&TSetupSupporter::FirstIdle, sup);
    ProcessEventsAndIdle();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Not enough timers available"));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("ZX-4410 Series Settings Program"));
    ASSERT_NE(sup->TechForm(), nullptr);
    EXPECT_TRUE(sup->HelpPending());
    // No timer is running, so the help window never appears and no second box is shown.
    QTest::qWait(SeveralTicksMs);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(HelpTimer, RefusedRaisesOutOfResourcesToTheCaller)
{
    const TimerRefusal refusal;
    // Called directly, BuildWindows does not catch the refusal: the caller gets EOutOfResources.
    EXPECT_THROW(sup->BuildWindows(), EOutOfResources);
}

TEST_F(HelpTimer, StopsWhenTheSupporterGoes)
{
    sup->BuildWindows();
    THelpForm* help = sup->HelpForm();
    // Once the supporter is freed its timer must not fire, so the help window that was built
    // earlier stays hidden.
    TComponent::Free(sup);
    QTest::qWait(SeveralTicksMs);
    EXPECT_FALSE(help->Visible());
}

TEST(BuildingWithoutAMainWindow, IsAnError)
{
    // The check needs a process with no main window. It is skipped when one already exists,
    // because BuildWindows would then succeed.
    if (Application->MainForm())
        GTEST_SKIP() << "this process already has a main window";
    TSetupSupporter sup(nullptr);
    try {
        sup.BuildWindows();
        ADD_FAILURE() << "built without a main window";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("The setup supporter needs the application's main window"));
    }
}
