// Under the window manager of a whole desktop (Xfce's xfwm4, KDE's KWin, GNOME's mutter), which
// takes seconds to come up, one walk through the program checks, as a person sees it from the
// frames that the X server has: where the program's windows stand, that the windows owned by
// the main window belong to it, and that they go and come back with it.
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/TechForm.h"
#include "support/ProgramWindow.h"
#include "support/XTesting.h"
#include "vcl/Menu.h"
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace XTesting;

namespace {
constexpr int ScreenWidth = 1280, ScreenHeight = 1024;
// Against the right or the bottom edge of the screen.
constexpr int FarEdge = -1;

// The frame a window of that client size gets from the frame the window manager drew.
WindowGeometry Framed(const QString& window, int left, int top, int clientWidth, int clientHeight)
{
    const QMargins frame = FrameExtentsOf(window);
    return {left, top, clientWidth + frame.left() + frame.right(),
        clientHeight + frame.top() + frame.bottom()};
}

bool Contains(const WindowGeometry& area, TPoint point)
{
    return point.X >= area.x && point.X < area.x + area.width && point.Y >= area.y
        && point.Y < area.y + area.height;
}

bool HasState(const QString& window, const char* state)
{
    return AtomsOf(window, "_NET_WM_STATE").contains(QLatin1String(state));
}

bool RunningUnder(const char* manager)
{
    return qEnvironmentVariable("ZX_TEST_WM") == QLatin1String(manager);
}

// Whether a person sees a window: mutter, which composites the screen, keeps a minimised window
// mapped and marks it hidden, drawing nothing of it; the others unmap it.
bool Seen(const QString& window)
{
    if (RunningUnder("mutter"))
        return Viewable(window) && !HasState(window, "_NET_WM_STATE_HIDDEN");
    return Viewable(window);
}

class DesktopTable : public AppTesting::ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        MoveMouse(ScreenWidth - 1, ScreenHeight - 1);
        ShowAndRunFirstIdle();
        VclTesting::Render(form->BoardImage1); // the photograph's first paint
        ASSERT_TRUE(XTesting::WaitFor(
            [this] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->Visible(); }));
    }

    // Maximises or restores the main window with the window manager and waits until its
    // frame stands still where the program has it.
    void SetMainMaximised(bool maximised)
    {
        const QString main = WindowOf(form);
        SetMaximised(main, maximised);
        ASSERT_TRUE(WaitFor([&] {
            return HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT") == maximised
                && BoundsOf(form) == FrameOf(main);
        })) << (maximised ? "maximised" : "restored");
        SettledFrameOf(main);
        Wait(200); // its repaint
    }

    // Clicks with the real pointer a point of a window's client area, x from its left edge
    // and up from its bottom edge.
    static void ClickFromBottom(const TCustomForm* window, int x, int up)
    {
        const WindowGeometry client = GeometryOf(WindowOf(window));
        Click(client.x + x, client.y + client.height - up);
    }
    // A popup's buttons (58 x 25 and 58 x 25, 44 pixels above its bottom): Next in the middle,
    // Done at the right.
    static void ClickNext(const TCustomForm* popup)
    {
        ClickFromBottom(popup, popup->ClientWidth() / 2, 44 - 12);
    }
    static void ClickDone(const TCustomForm* popup)
    {
        ClickFromBottom(popup, popup->ClientWidth() - 64 + 29, 44 - 12);
    }
};
} // namespace

TEST_F(DesktopTable, TheProgramsWindowsStandAndBelongAsDesigned)
{
    THelpForm* help = form->SetSup->HelpForm();
    const QString main = WindowOf(form);
    {
        SCOPED_TRACE("the main window maximised");
        EXPECT_EQ(SettledFrameOf(main), (WindowGeometry {0, 0, ScreenWidth, ScreenHeight}));
        EXPECT_EQ(BoundsOf(form), SettledFrameOf(main)) << "the form's bounds are its frame";
    }
    {
        // Its client area is 488 x 221, scaled by 1.6 for the screen.
        SCOPED_TRACE("the help window over the centre of the main window");
        const WindowGeometry mainFrame = SettledFrameOf(main);
        const WindowGeometry frame = SettledFrameOf(WindowOf(help));
        EXPECT_EQ(frame,
            Framed(WindowOf(help), mainFrame.x + (mainFrame.width - frame.width) / 2,
                mainFrame.y + (mainFrame.height - frame.height) / 2, 488, 221));
        EXPECT_EQ(BoundsOf(help), frame) << "the form's bounds are its frame";
    }

    // The tour opens both popups where their panels were designed, moved as far as the
    // photograph moved to the centre of the maximised window; the connection popup's frame
    // grows to three halves of its height as built.
    struct PopupRow
    {
        const char* what;
        TBoardHighlight* marker;
        int left, top;
        int clientWidth, clientHeight; // as built
        bool grows;
    };
    const PopupRow popups[] = {
        {"the connection popup", form->ConnectHighlight, 630, 257, 385, 206, true},
        {"the relay popup", form->EnableHighlight, 499, 591, 260, 168, false},
    };
    ClickFromBottom(help, help->ClientWidth() / 2, 8 + 12); // Start
    for (const PopupRow& row : popups) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WaitFor([&] { return row.marker->Popup() && row.marker->Popup()->Visible(); }));
        TPopupForm* popup = row.marker->Popup();
        const QString window = WindowOf(popup);
        const WindowGeometry frame = SettledFrameOf(window);
        WindowGeometry expected
            = Framed(window, row.left, row.top, row.clientWidth, row.clientHeight);
        if (row.grows)
            expected.height = 3 * expected.height / 2;
        EXPECT_EQ(frame, expected);
        EXPECT_EQ(BoundsOf(popup), frame) << "the form's bounds are its frame";
        if (&row == std::end(popups) - 1)
            ClickDone(popup);
        else
            ClickNext(popup);
    }
    ASSERT_TRUE(WaitFor([&] {
        return std::none_of(std::begin(popups), std::end(popups),
            [](const PopupRow& row) { return row.marker->Popup()->Visible(); });
    })) << "the tour did not end";

    {
        SCOPED_TRACE("the main window restored from maximised");
        SetMainMaximised(false);
        EXPECT_EQ(SettledFrameOf(main), (WindowGeometry {227, 196, 826, 631}));
        EXPECT_EQ(BoundsOf(form), SettledFrameOf(main)) << "the form's bounds are its frame";
        SetMainMaximised(true);
    }

    // The relay popup (client area 260 x 168) is placed 159 right of and 284 below the
    // photograph; there it would stand past two edges of the screen, and stands against them.
    struct EdgeRow
    {
        const char* what;
        TPoint board; // where the photograph stands when the popup is shown
        int left, top; // of the frame, as expected
    };
    const EdgeRow edges[] = {
        {"a popup past the top left corner", {-400, -500}, 0, 0},
        {"a popup past the bottom right corner", {1100, 800}, FarEdge, FarEdge},
    };
    TBoardImage* board = form->BoardImage1;
    const TRect designed = board->BoundsRect();
    board->SetCenterOnForm(false);
    for (const EdgeRow& row : edges) {
        SCOPED_TRACE(row.what);
        board->SetBounds(row.board.X, row.board.Y, designed.Width(), designed.Height());
        form->EnableHighlight->ShowPopup();
        TPopupForm* popup = form->EnableHighlight->Popup();
        ASSERT_TRUE(popup && popup->Visible());
        const QString window = WindowOf(popup);
        const WindowGeometry frame = SettledFrameOf(window);
        const WindowGeometry whole = Framed(window, 0, 0, 260, 168);
        EXPECT_EQ(frame,
            (WindowGeometry {row.left == FarEdge ? ScreenWidth - whole.width : row.left,
                row.top == FarEdge ? ScreenHeight - whole.height : row.top, whole.width,
                whole.height}));
        EXPECT_EQ(BoundsOf(popup), frame) << "the form's bounds are its frame";
        popup->Close();
        ASSERT_TRUE(WaitFor([&] { return !Viewable(window); }));
    }
    board->SetBounds(designed.Left, designed.Top, designed.Width(), designed.Height());
    board->SetCenterOnForm(true);
    Wait(200);

    // The windows that belong to the main window, all shown at once.
    form->ConnectHighlight->ShowPopup();
    form->EnableHighlight->ShowPopup();
    help->Show();
    form->TechnicalSupport1->Click();
    struct OwnedRow
    {
        const char* what;
        const TCustomForm* window;
    };
    const OwnedRow owned[] = {
        {"the connection popup", form->ConnectHighlight->Popup()},
        {"the relay popup", form->EnableHighlight->Popup()},
        {"the help window", help},
        {"the support window", form->SetSup->TechForm()},
    };
    const TPoint bare = board->ClientToScreen({20, 380}); // no marker there
    for (const OwnedRow& row : owned) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.window);
        const QString window = WindowOf(row.window);
        ASSERT_TRUE(WaitFor([&] { return Seen(window); })) << "not shown";
        ASSERT_FALSE(Contains(SettledFrameOf(window), bare)) << "it covers the spot to click";
        EXPECT_EQ(PropertyOf(window, "WM_TRANSIENT_FOR"),
            std::vector<uint32_t> {static_cast<uint32_t>(main.toUInt())});
        EXPECT_TRUE(HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_TRUE(HasState(window, "_NET_WM_STATE_SKIP_PAGER"));
    }
    {
        SCOPED_TRACE("the main window");
        EXPECT_TRUE(PropertyOf(main, "WM_TRANSIENT_FOR").empty());
        EXPECT_FALSE(HasState(main, "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_FALSE(HasState(main, "_NET_WM_STATE_SKIP_PAGER"));
    }
    Click(bare.X, bare.Y);
    ASSERT_TRUE(WaitFor([&] { return form->Active(); })) << "the click did not activate it";
    Wait(300);
    for (const OwnedRow& row : owned) {
        SCOPED_TRACE(std::string(row.what) + " above the main window clicked beside it");
        const QString window = WindowOf(row.window);
        EXPECT_TRUE(StackedAbove(window, main));
        EXPECT_TRUE(Seen(window));
    }

    // Minimised, the main window takes the windows shown along; the pointer that crosses the
    // places of the markers finds nothing of the program there, so the popup closed before
    // stays closed; activated again, the main window brings the others back.
    TPopupForm* closed = form->ConnectHighlight->Popup();
    closed->Close();
    ASSERT_TRUE(WaitFor([&] { return !Viewable(WindowOf(closed)); }));
    const std::vector<OwnedRow> taken(std::begin(owned) + 1, std::end(owned));
    Xdotool({"windowminimize", main});
    constexpr uint32_t Iconic = 3; // WM_STATE
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<uint32_t> state = PropertyOf(main, "WM_STATE");
        return !state.empty() && state[0] == Iconic;
    }));
    EXPECT_TRUE(WaitFor([&] { return !Seen(main); })) << "the main window, minimised";
    for (const OwnedRow& row : taken) {
        SCOPED_TRACE(std::string(row.what) + " with the main window minimised");
        const QString window = WindowOf(row.window);
        EXPECT_TRUE(WaitFor([&] { return !Seen(window); }));
    }
    Wait(100); // the program hears of the minimising
    for (const TBoardHighlight* marker : {form->ConnectHighlight, form->EnableHighlight}) {
        const TPoint centre = marker->ClientToScreen({marker->Width() / 2, marker->Height() / 2});
        MoveMouse(centre.X, centre.Y);
        Wait(400);
    }
    // Off the markers again, so that a marker the program took for pointed at would close its
    // popup now.
    MoveMouse(bare.X, bare.Y);
    Wait(400);
    EXPECT_FALSE(Seen(WindowOf(closed))) << "the pointer brought the closed popup back";
    Xdotool({"windowactivate", main});
    EXPECT_TRUE(WaitFor([&] { return Seen(main); })) << "the main window did not come back";
    for (const OwnedRow& row : taken) {
        SCOPED_TRACE(std::string(row.what) + " with the main window back");
        const QString window = WindowOf(row.window);
        EXPECT_TRUE(WaitFor([&] { return Seen(window); }));
    }
    EXPECT_FALSE(Seen(WindowOf(closed))) << "the closed popup came back with the main window";

    // Another program brought forward stands above them all. KWin hides the utility windows
    // (the popups) of a program that is not active, by a rule of its own.
    Click(bare.X, bare.Y);
    ASSERT_TRUE(WaitFor([&] { return form->Active(); }));
    QProcess other;
    other.start(QStringLiteral("xmessage"),
        {"-geometry", "+400+400", "-title", "Another program", "It stands over the program."});
    ASSERT_TRUE(other.waitForStarted());
    const QString message
        = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Another program$"});
    Xdotool({"windowactivate", message});
    for (const OwnedRow& row : taken) {
        SCOPED_TRACE(std::string(row.what) + " below another program");
        const QString window = WindowOf(row.window);
        const bool hiddenByKWin = RunningUnder("kwin_x11")
            && AtomsOf(window, "_NET_WM_WINDOW_TYPE")
                   .contains(QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY"));
        EXPECT_TRUE(WaitFor([&] {
            return hiddenByKWin ? !Seen(window) : Seen(window) && StackedAbove(message, window);
        }));
    }
    other.kill();
    other.waitForFinished();
}
