// Windows that stay on top belong to the main window: the window manager keeps them above it
// but not above other programs, and hides and shows them with it.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/TechForm.h"
#include <QProcess>
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
class OwnedWindows : public DesktopTesting::MainWindowOnDesktop
{
protected:
    static TPoint CentreOf(TControl* control)
    {
        return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    }
    // Points at a marker and clicks it with the real pointer: its popup opens and stays.
    static TPopupForm* PinWithThePointer(TBoardHighlight* marker)
    {
        const TPoint centre = CentreOf(marker);
        MoveMouse(centre.X, centre.Y);
        EXPECT_TRUE(WaitFor([&] { return marker->Popup() && marker->Popup()->Visible(); }));
        Click(centre.X, centre.Y);
        EXPECT_TRUE(WaitFor([&] { return marker->Pinned(); }));
        Wait(600); // apart enough from the next click not to make a double-click
        return marker->Popup();
    }
};
} // namespace

TEST_F(OwnedWindows, APinnedPopupStaysAboveTheMainWindowClickedBesideIt)
{
    TPopupForm* popup = PinWithThePointer(form->EnableHighlight);
    const TPoint bare = form->BoardImage1->ClientToScreen({20, 380}); // no marker, no popup
    Click(bare.X, bare.Y);
    ASSERT_TRUE(WaitFor([&] { return form->Active(); }));
    Wait(300);
    EXPECT_TRUE(StackedAbove(WindowOf(popup), WindowOf(form)));
    EXPECT_TRUE(Viewable(WindowOf(popup)));
}

TEST_F(OwnedWindows, AnotherProgramBroughtForwardStandsAboveThePopup)
{
    TPopupForm* popup = PinWithThePointer(form->EnableHighlight);
    QProcess other;
    other.start(QStringLiteral("xmessage"),
        {"-geometry", QStringLiteral("+%1+%2").arg(popup->Left() + 20).arg(popup->Top() + 20),
            "-title", "Another program", "It stands over the popup."});
    ASSERT_TRUE(other.waitForStarted());
    const QString message
        = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Another program$"});
    Xdotool({"windowactivate", message});
    EXPECT_TRUE(WaitFor([&] { return StackedAbove(message, WindowOf(popup)); }))
        << "the popup stays above another program's window";
    other.kill();
    other.waitForFinished();
}

// With the main window minimised, the pointer that crosses the places of its markers finds
// nothing of the program there: the closed popup stays closed.
TEST_F(OwnedWindows, MinimisingTheMainWindowTakesItsPopupsAlongAndBringsThemBack)
{
    TBoardHighlight* closed = form->ConnectHighlight;
    const TPoint spots[] = {CentreOf(closed), CentreOf(form->EnableHighlight)};
    const QString windows[] = {WindowOf(form), WindowOf(PinWithThePointer(form->EnableHighlight))};
    auto shown = [&](const QString& window) { return Viewable(window); };
    auto noneShown = [&] {
        return std::none_of(std::begin(windows), std::end(windows), shown)
            && !(closed->Popup() && shown(WindowOf(closed->Popup())));
    };
    Xdotool({"windowminimize", windows[0]});
    ASSERT_TRUE(WaitFor(noneShown)) << "the popup stayed on the screen";
    // The program knows once the window manager has said so (WM_STATE) and it has heard it.
    constexpr uint32_t Iconic = 3;
    ASSERT_TRUE(WaitFor([&] { return PropertyOf(windows[0], "WM_STATE").at(0) == Iconic; }));
    Wait(100);
    for (const TPoint spot : spots) {
        MoveMouse(spot.X, spot.Y);
        Wait(400);
    }
    EXPECT_TRUE(noneShown()) << "the pointer brought a window of the minimised program back";
    Xdotool({"windowactivate", windows[0]});
    EXPECT_TRUE(WaitFor([&] { return std::all_of(std::begin(windows), std::end(windows), shown); }))
        << "not all came back";
}

// A sizeable tool window asks for a small caption with a close box only: a utility window that
// may be moved, resized and closed, with no minimise or maximise button. metacity offers just
// that; openbox lets no window's hints take its buttons away.
TEST_F(OwnedWindows, APopupAsksForASmallCaptionWithACloseBoxOnly)
{
    constexpr uint32_t Functions = 1, Decorations = 2; // which the hints set
    constexpr uint32_t Resize = 2, Move = 4, Close = 32; // functions
    constexpr uint32_t MinimiseButton = 32, MaximiseButton = 64; // decorations
    form->EnableHighlight->ShowPopup();
    const QString window = WindowOf(form->EnableHighlight->Popup());
    SettledFrameOf(window);
    EXPECT_TRUE(AtomsOf(window, "_NET_WM_WINDOW_TYPE")
                    .contains(QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY")));
    const std::vector<uint32_t> hints = PropertyOf(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3U);
    EXPECT_EQ(hints[0] & (Functions | Decorations), Functions | Decorations);
    EXPECT_EQ(hints[1], Resize | Move | Close);
    EXPECT_EQ(hints[2] & (MinimiseButton | MaximiseButton), 0U);
    if (qEnvironmentVariable("ZX_TEST_WM") != QLatin1String("metacity"))
        return;
    const QStringList actions = AtomsOf(window, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* offered :
        {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE"})
        EXPECT_TRUE(actions.contains(QLatin1String(offered))) << offered;
    for (const char* withheld :
        {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QLatin1String(withheld))) << withheld;
}

// Only the main window asks for a button on a task bar or a pager; the windows that belong to it
// ask to stay off them, also when shown again (a window manager drops a hidden window's states).
TEST_F(OwnedWindows, OnlyTheMainWindowAsksForATaskBarButton)
{
    TPopupForm* popup = PinWithThePointer(form->EnableHighlight);
    popup->Close();
    form->EnableHighlight->ShowPopup();
    form->ConnectHighlight->ShowPopup();
    form->SetSup->HelpForm()->Show();
    form->SetSup->TechForm()->Show();
    const TCustomForm* owned[] = {form->EnableHighlight->Popup(), form->ConnectHighlight->Popup(),
        form->SetSup->HelpForm(), form->SetSup->TechForm()};
    auto skips = [](const TCustomForm* window) {
        const QStringList states = AtomsOf(WindowOf(window), "_NET_WM_STATE");
        return states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))
            && states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
    };
    for (const TCustomForm* window : owned) {
        ASSERT_TRUE(WaitFor([&] { return Viewable(WindowOf(window)); }))
            << window->Caption().toStdString();
        EXPECT_TRUE(skips(window)) << window->Caption().toStdString();
    }
    EXPECT_FALSE(AtomsOf(WindowOf(form), "_NET_WM_STATE")
                     .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
}
