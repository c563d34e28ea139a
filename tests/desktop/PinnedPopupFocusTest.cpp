// A popup that hovering opened, pinned by a click on its marker, under a window manager: the
// click makes the window manager activate the main window, and the popup takes the keyboard
// back from it, so its marker glows and keys reach the popup's controls.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "vcl/ComboBox.h"
#include "vcl/Screen.h"
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
using PinnedPopup = DesktopTesting::MainWindowOnDesktop;
} // namespace

TEST_F(PinnedPopup, TakesTheKeyboardBackFromTheMainWindowTheClickActivated)
{
    TBoardHighlight* marker = form->EnableHighlight; // Relay Enabling
    const TPoint centre = marker->ClientToScreen({marker->Width() / 2, marker->Height() / 2});
    MoveMouse(centre.X, centre.Y);
    ASSERT_TRUE(WaitFor([&] { return marker->Popup() && marker->Popup()->Visible(); }))
        << "hovering opens the popup";
    TPopupForm* popup = marker->Popup();
    ASSERT_FALSE(marker->Pinned());

    Click(centre.X, centre.Y);
    ASSERT_TRUE(WaitFor([&] { return marker->Pinned(); }));
    Wait(600); // the window manager has done with the click

    EXPECT_TRUE(WaitFor([&] {
        return Screen->ActiveForm() == popup && ActiveWindow() == WindowOf(popup);
    })) << "the program's active form and the window manager's active window are the popup";
    EXPECT_TRUE(marker->PopupActive() && marker->Hovered()) << "the marker glows";
    const QImage shown = VclTesting::RenderControl(marker).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == marker->GlowLook().Image().convertToFormat(QImage::Format_RGB32))
        << "the marker shows its glow look";

    // Building the popup gave its topic panel the keyboard, and the panel has no key of its
    // own: Tab moves on to the panel's list, and Down then picks the next item in it.
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(WaitFor([&] { return form->EnableBox->Focused(); }))
        << "Tab went to the popup's list";
    const int item = form->EnableBox->ItemIndex();
    Xdotool({"key", "Down"});
    EXPECT_TRUE(WaitFor([&] { return form->EnableBox->ItemIndex() == item + 1; }))
        << "Down reached the popup's list";
}
