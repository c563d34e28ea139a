// The platform refuses the supporter's timer: the refusal is reported, what was built stays, the
// help window stays pending, and the Help menu still opens it.
#include "support/TimerRefusal.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/TechForm.h"
#include "support/ProgramWindow.h"
#include "vcl/Label.h"
#include "vcl/Menu.h"
#include <QTest>
#include <gtest/gtest.h>

using AppTesting::ProgramWindow;
using AppTesting::SeveralTicksMs;
using VclTesting::MessageBoxRecorder;

namespace {

class NoTimers : public ProgramWindow
{
protected:
    // As a member, it is constructed with the fixture before SetUp runs and destroyed only after
    // TearDown, so it spans the program window's whole life.
    const TimerRefusal refusal;
};

} // namespace

TEST_F(NoTimers, ReportsItKeepsTheWindowsAndTheHelpMenuStillShowsHelp)
{
    // Made before the first idle, so the box raised while the supporter's windows are built is
    // recorded.
    MessageBoxRecorder boxes;
    ShowAndRunFirstIdle();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Not enough timers available"));
    EXPECT_EQ(boxes.Shown()[0].Caption, Application->Title);
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_OK | MB_ICONERROR);

    TSetupSupporter* sup = form->SetSup;
    ASSERT_NE(sup->HeaderLabel(), nullptr);
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("ZX-4410 Series Settings Program"));
    ASSERT_NE(sup->HelpForm(), nullptr);
    ASSERT_NE(sup->TechForm(), nullptr);
    // Help is still owed because no timer exists to show it.
    EXPECT_TRUE(sup->HelpPending());
    QTest::qWait(SeveralTicksMs);
    EXPECT_FALSE(sup->HelpForm()->Visible()) << "no timer, so no help window by itself";

    // The menu opens the help window directly, without the refused timer.
    form->Howtousethisprogram1->Click();
    EXPECT_TRUE(sup->HelpForm()->Visible());
    form->TechnicalSupport1->Click();
    EXPECT_TRUE(sup->TechForm()->Visible());
    // The menu clicks raise no further box: the refusal is reported only once.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}
