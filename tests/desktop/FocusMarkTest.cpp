// The keyboard's place shows on the screen at once under a window manager: in a popup opened
// from the Settings menu by the keyboard, and in the help window's text.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/RichEdit.h"
#include <QApplication>
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
class KeyboardFocus : public DesktopTesting::MainWindowOnDesktop
{
protected:
    // A control as the screen shows it now, after the paints that were due.
    static QImage OnScreen(const TWinControl* control)
    {
        Wait(300);
        const TPoint origin = control->ClientToScreen({0, 0});
        return GrabScreen().copy(origin.X, origin.Y, control->Width(), control->Height());
    }
    static bool HasKeyboard(TWinControl* control)
    {
        return QApplication::focusWidget() == control->View() && control->Focused();
    }
    static void Press(const char* key)
    {
        Xdotool({"key", key});
        Wait(200);
    }
};
} // namespace

TEST_F(KeyboardFocus, ShowsOnTheListOfAPopupOpenedFromTheSettingsMenu)
{
    // The help window has gone; the window manager may not have given the main window the
    // keyboard back yet. A click on the main window's empty corner does, as a person would.
    const TPoint corner = form->ClientToScreen({8, form->ClientHeight() - 8});
    Click(corner.X, corner.Y);
    // Keys go where the X server's input focus is, which the window manager moves there in
    // its own time.
    ASSERT_TRUE(WaitFor([&] {
        return ActiveWindow() == WindowOf(form) && InputFocus() == WindowOf(form) && form->Active();
    })) << ActiveWindow().toStdString()
        << " is active, not " << WindowOf(form).toStdString() << "; keys go to "
        << InputFocus().toStdString()
        << "; the program's active form is the main window: " << form->Active();
    Press("alt+s");
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "the Settings menu opened";
    Press("Down");
    Press("Return"); // Relay Enabling
    TPopupForm* popup = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        popup = form->EnableHighlight->Popup();
        return popup && popup->Visible() && HasKeyboard(form->EnableBox);
    }));
    const QImage listFocused = OnScreen(form->EnableBox);
    const QImage previousUnfocused = OnScreen(popup->PreviousButton);

    Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(popup->PreviousButton); }));
    EXPECT_TRUE(OnScreen(form->EnableBox) != listFocused) << "the list showed no focus mark";
    EXPECT_TRUE(OnScreen(popup->PreviousButton) != previousUnfocused)
        << "the button shows no focus mark";
}

TEST_F(KeyboardFocus, TabBetweenTheHelpTextAndStartMovesTheMark)
{
    THelpForm* help = form->SetSup->HelpForm();
    help->Show();
    // Active for the window manager first, then for the program once it hears of it.
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == WindowOf(help) && help->Active(); }));
    TRichEdit* text = help->HelpRich();
    TButton* start = help->StartButton();
    start->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(start); }));
    const QImage textUnfocused = OnScreen(text);
    const QImage startFocused = OnScreen(start);

    Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(text); }));
    EXPECT_TRUE(OnScreen(text) != textUnfocused) << "the help text shows no focus mark";
    EXPECT_TRUE(OnScreen(start) != startFocused) << "Start showed no focus mark";

    Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(start); }));
    EXPECT_TRUE(OnScreen(text) == textUnfocused) << "the help text kept its mark";
}
