// The program's main window on a real X server, used with a real pointer and real keys.
#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/ThreeJumper.h"
#include "support/VclTesting.h"
#include "support/XTesting.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Memo.h"
#include "vcl/Menu.h"
#include "vcl/Screen.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

    // The Settings menu's entry of a marker.
    TMenuItem* SettingsEntry(int index) const
    {
        TMenuItem* bar = form->MainMenu1->Items();
        for (int i = 0; i < bar->Count(); ++i)
            if (bar->Items(i)->Caption() == QLatin1String("&Settings"))
                return bar->Items(i)->Items(index);
        return nullptr;
    }
    // Presses a key on the real keyboard, into whichever window has the keyboard.
    static void Press(const char* key) { Xdotool({"key", key}); }
    static bool HasKeyboard(TWinControl* control)
    {
        return QApplication::focusWidget() == control->View() && control->Focused();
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

// An entry picked with the pointer in the dropped-down list sets the jumper, and the popup
// stays the active window: the list's own window is none of the program's forms.
TEST_F(MainWindow, PickingFromTheDroppedDownListKeepsThePopupActive)
{
    TPopupForm* popup = PinPopup(form->EnableHighlight);
    ASSERT_NE(popup, nullptr);
    ClickOn(form->EnableBox, {20, 10});
    QAbstractItemView* list = form->EnableBox->Combo()->view();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    const QRect entry = list->visualRect(list->model()->index(1, 0)); // Always De-Energized
    const QPoint at = list->viewport()->mapToGlobal(entry.center());
    Click(at.x(), at.y());
    Wait(600);
    EXPECT_EQ(form->EnableBox->ItemIndex(), 1);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsOpen);
    EXPECT_TRUE(popup->Active());
    EXPECT_TRUE(form->EnableHighlight->PopupActive()) << "the marker still glows";
}

// Opened from the Settings menu, the popup has the keyboard on its first control, the list:
// the arrow keys pick at once, and Tab moves on.
TEST_F(MainWindow, KeysWorkAtOnceInAPopupOpenedFromTheSettingsMenu)
{
    SettingsEntry(1)->Click(); // Relay Enabling
    TPopupForm* popup = form->EnableHighlight->Popup();
    ASSERT_TRUE(popup && popup->Visible());
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(form->EnableBox); }));
    Press("Down");
    EXPECT_TRUE(WaitFor([&] { return form->EnableBox->ItemIndex() == 1; }));
    EXPECT_EQ(form->EnableJumper->JumperState(), jsOpen) << "the jumper follows the list";
    Press("Tab");
    EXPECT_TRUE(WaitFor([&] { return HasKeyboard(popup->PreviousButton); }));
}

// The tour opens each popup with the keyboard on its first control; Enter on a focused button
// clicks it, so Tab, Tab, Enter walks on to the next popup, where the list has the keyboard.
TEST_F(MainWindow, TheTourGivesEachPopupTheKeyboardAndEnterClicksTheFocusedButton)
{
    form->BoardImage1->Perform(WM_STARTTOUR);
    TPopupForm* connect = form->ConnectHighlight->Popup();
    ASSERT_TRUE(connect && connect->Visible());
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(connect->PreviousButton); }))
        << "the connection panel holds nothing that takes the keyboard";
    Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(connect->NextButton); }));
    Press("Return");
    ASSERT_TRUE(WaitFor([&] {
        return form->EnableHighlight->Popup() && form->EnableHighlight->Popup()->Visible();
    }));
    EXPECT_FALSE(connect->Visible());
    EXPECT_TRUE(WaitFor([&] { return HasKeyboard(form->EnableBox); }));
    Press("Up");
    Press("Down");
    Press("Down");
    EXPECT_TRUE(WaitFor([&] { return form->EnableBox->ItemIndex() == 2; }));
    EXPECT_EQ(form->EnableJumper->JumperState(), jsLeft);
}

// Escape closes a popup as its close box does: it goes, its menu entry loses its check mark
// and its marker its light. The list's own drop-down list takes Escape first.
TEST_F(MainWindow, EscapeClosesThePopupAsItsCloseBoxDoes)
{
    TMenuItem* entry = SettingsEntry(1);
    entry->Click();
    TPopupForm* popup = form->EnableHighlight->Popup();
    ASSERT_TRUE(popup && popup->Visible());
    ASSERT_TRUE(entry->Checked());
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(form->EnableBox); }));
    Press("alt+Down"); // drops the list down
    Wait(300);
    Press("Escape");
    Wait(300);
    ASSERT_TRUE(popup->Visible()) << "the first Escape closes only the drop-down list";
    Press("Escape");
    EXPECT_TRUE(WaitFor([&] { return !popup->Visible(); }));
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(form->EnableHighlight->Hovered());
}
