// The program's main window on a real X server, used with a real pointer and real keys.
#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/ThreeJumper.h"
#include "support/VclTesting.h"
#include "support/XTesting.h"
#include "vcl/ComboBox.h"
#include "vcl/Memo.h"
#include <gtest/gtest.h>
#include <memory>

using namespace XTesting;

namespace {
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MoveMouse(1270, 1010);
        form->Show();
        VclTesting::Render(form->BoardImage1);
        Wait(200);
    }
    void ClickOn(TControl* control, TPoint point)
    {
        const TPoint screen = control->ClientToScreen(point);
        Click(screen.X, screen.Y);
        Wait(600); // apart enough not to make a double-click
    }
    // Points at a marker and clicks it: its popup opens and stays.
    TPopupForm* PinPopup(TBoardHighlight* marker)
    {
        const TPoint centre = marker->ClientToScreen({marker->Width() / 2, marker->Height() / 2});
        MoveMouse(centre.X, centre.Y);
        EXPECT_TRUE(WaitFor([&] { return marker->Popup() && marker->Popup()->Visible(); }));
        ClickOn(marker, {marker->Width() / 2, marker->Height() / 2});
        EXPECT_TRUE(marker->Pinned());
        return marker->Popup();
    }

    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(nullptr);
};
} // namespace

// The cap set on the jumper stays the list's choice when the user clicks about the popup and
// then into the list.
TEST_F(MainWindow, TheListKeepsShowingTheJumpersChoice)
{
    TPopupForm* popup = PinPopup(form->EnableHighlight);
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 2; ++i)
        ClickOn(form->EnableJumper, {21, 9});
    ASSERT_EQ(form->EnableJumper->JumperState(), jsLeft);
    ASSERT_EQ(form->EnableBox->ItemIndex(), 2) << "Always Energized";
    ClickOn(popup->StatusMemo, {20, 20});
    ClickOn(form->EnableBox, {20, 10}); // the list drops down
    EXPECT_EQ(form->EnableBox->ItemIndex(), 2);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsLeft);
    Xdotool({"key", "Escape"}); // closes the drop-down list only
    Wait(200);
    EXPECT_TRUE(popup->Visible());
}
