// The real program under a window manager: the frames of its windows, as the X server has them,
// stand where the program's outer places and sizes put them, on a 1280 x 1024 screen.
#include "e2e/Program.h"
#include <gtest/gtest.h>

using namespace E2e;

namespace {
constexpr const char* RelayCaption = "Relay Enabling";

// The frame a window of that client size gets from the frame the window manager drew.
WindowGeometry Framed(const QString& window, int left, int top, int clientWidth, int clientHeight)
{
    const QMargins frame = FrameExtentsOf(window);
    return {left, top, clientWidth + frame.left() + frame.right(),
        clientHeight + frame.top() + frame.bottom()};
}

// Clicks a popup's button in its bottom row (58 x 25, 44 pixels above the bottom), whose left
// edge stands at left in the client area.
void ClickPopupButton(const QString& popup, int left)
{
    const WindowGeometry client = GeometryOf(popup);
    Click(client.x + left + 29, client.y + client.height - 44 + 12);
}
} // namespace

// Shown maximised, it fills the screen; restored, it takes the bounds of its definition,
// centred on the screen, frame and caption included.
TEST_F(Program, TheMainWindowRestoresToItsOuterBoundsCentredOnTheScreen)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    EXPECT_EQ(SettledFrameOf(mainWindow), (WindowGeometry {0, 0, ScreenWidth, ScreenHeight}));
    SetMaximised(mainWindow, false);
    EXPECT_EQ(SettledFrameOf(mainWindow), (WindowGeometry {227, 196, 826, 631}));
}

// Scaled by 1.6 for the screen, its client area is 488 x 221; its frame stands over the centre
// of the main window's frame.
TEST_F(Program, TheHelpWindowsFrameStandsOverTheCentreOfTheMainWindowsFrame)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    const QString help = WindowId(HelpCaption);
    const WindowGeometry main = SettledFrameOf(mainWindow);
    const WindowGeometry frame = SettledFrameOf(help);
    const WindowGeometry client = GeometryOf(help);
    EXPECT_EQ(client.width, 488);
    EXPECT_EQ(client.height, 221);
    EXPECT_EQ(frame,
        Framed(help, main.x + (main.width - frame.width) / 2,
            main.y + (main.height - frame.height) / 2, 488, 221));
}

// The tour opens both popups: each stands where its panel was designed, moved as far as the
// photograph moved to the centre of the maximised window; the connection popup's frame then
// grows to three halves of its height as built.
TEST_F(Program, EachPopupsFrameStandsWhereItsPanelWasDesigned)
{
    struct Row
    {
        const char* caption;
        int left, top;
        int clientWidth, clientHeight; // as built
        bool grows;
    };
    const Row rows[] = {{ConnectCaption, 630, 257, 385, 206, true}, //
        {RelayCaption, 499, 591, 260, 168, false}};
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    const WindowGeometry help = GeometryOf(WindowId(HelpCaption));
    Click(help.x + help.width / 2, help.y + help.height - 8 - 12); // Start
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        ASSERT_TRUE(WaitFor([&] { return WindowShown(row.caption); }));
        const QString popup = WindowId(row.caption);
        WindowGeometry expected
            = Framed(popup, row.left, row.top, row.clientWidth, row.clientHeight);
        if (row.grows)
            expected.height = 3 * expected.height / 2;
        EXPECT_EQ(SettledFrameOf(popup), expected);
        ClickPopupButton(popup, (GeometryOf(popup).width - 58) / 2); // Next
    }
}
