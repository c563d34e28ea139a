// The real program, started as a user starts it, on a private Xvfb screen of 1280 x 1024,
// watched and driven through the X server as a person would.
#include "e2e/Program.h"
#include "vcl/JpegDecoder.h"
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace E2e;

TEST_F(Program, StartsMaximisedWithThePhotographCentredAndExitsThroughTheFileMenu)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); })); // all windows are up
    const WindowGeometry geometry = GeometryOf(mainWindow);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, ScreenWidth);
    EXPECT_EQ(geometry.height, ScreenHeight);

    // Centred on the window's outer size: without a window manager that is the whole screen,
    // so the photograph stands at ((1280 - 600) div 2, (1024 - 409) div 2) of the client area.
    QFile file(QStringLiteral(ZX_PHOTO));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage photo = DecodeJpeg(file.readAll());
    const QImage screen = GrabScreen();
    const int clientTop = ClientTop(screen);
    ASSERT_GT(clientTop, 0);
    const int left = (ScreenWidth - 600) / 2;
    const int top = clientTop + (ScreenHeight - 409) / 2;
    int matching = 0, compared = 0;
    for (int y = 30; y < 230; y += 10) // left of the photo: no marker, no window over it
        for (int x = 5; x < 50; x += 5, ++compared)
            matching += Near(screen.pixel(left + x, top + y), photo.pixel(x, y), 8);
    EXPECT_EQ(matching, compared) << "the photograph is not where the centring rule puts it";
    EXPECT_EQ(screen.pixel(left - 1, top + 100), qRgb(255, 255, 255));

    ExitThroughTheFileMenu(clientTop);
    EXPECT_EQ(ExitCode(), 0);
}

// Desktops know a program's windows by their class (task bar grouping, window rules, the
// program's desktop entry): each window gives the program's name as its instance and class.
TEST_F(Program, ItsWindowsGiveTheProgramsNameAsTheirClass)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    for (const QString& window : {mainWindow, WindowId(HelpCaption)}) {
        QProcess xprop;
        xprop.start(
            QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
        ASSERT_TRUE(xprop.waitForFinished(10000));
        EXPECT_EQ(xprop.readAllStandardOutput().trimmed().toStdString(),
            R"(WM_CLASS(STRING) = "zx4410-setup", "zx4410-setup")");
    }
}

TEST_F(Program, HoveringEachMarkerShowsItsPopupAndLeavingItClosesIt)
{
    struct Marker
    {
        const char* popup;
        QPoint centre; // on the photograph
    };
    DismissHelpAndTour();
    const Marker markers[]
        = {{ConnectCaption, {59 + 34, 11}}, {"Relay Enabling", {106 + 25, 249 + 10}}};
    for (const Marker& marker : markers) {
        SCOPED_TRACE(marker.popup);
        const QPoint spot = OnPhotograph(marker.centre.x(), marker.centre.y());
        MoveMouse(spot.x(), spot.y());
        EXPECT_TRUE(WaitFor([&] { return WindowShown(marker.popup); }));
        const QPoint bare = OnPhotograph(20, 380); // bottom left: no marker, no popup there
        MoveMouse(bare.x(), bare.y());
        EXPECT_TRUE(WaitFor([&] { return !WindowShown(marker.popup); }));
    }
}

// The connection popup opens well to the right of its marker; a pointer moved straight there
// finds it still open, and it stays while the pointer is over it.
TEST_F(Program, ThePointerCanMoveFromAMarkerToItsPopup)
{
    DismissHelpAndTour();
    const QPoint marker = OnPhotograph(59 + 34, 11);
    MoveMouse(marker.x(), marker.y());
    ASSERT_TRUE(WaitFor([] { return WindowShown(ConnectCaption); }));
    const WindowGeometry popup = GeometryOf(WindowId(ConnectCaption));
    ASSERT_GT(popup.x - marker.x(), 150);
    const QPoint target(popup.x + 40, popup.y + popup.height / 2);
    QStringList way; // a step of a few pixels every 30 ms
    const int steps = (target.x() - marker.x()) / 8;
    for (int i = 1; i <= steps; ++i)
        way << "mousemove" << QString::number(marker.x() + (target.x() - marker.x()) * i / steps)
            << QString::number(marker.y() + (target.y() - marker.y()) * i / steps) << "sleep"
            << "0.03";
    Xdotool(way, 30000);
    Wait(800);
    EXPECT_TRUE(WindowShown(ConnectCaption));
}

TEST_F(Program, ClickingTheRelayJumperMovesItsCapOnTheScreen)
{
    DismissHelpAndTour();
    const QPoint marker = OnPhotograph(106 + 25, 249 + 10);
    MoveMouse(marker.x(), marker.y());
    ASSERT_TRUE(WaitFor([] { return WindowShown("Relay Enabling"); }));
    Click(marker.x(), marker.y()); // pins the popup
    const WindowGeometry window = GeometryOf(WindowId("Relay Enabling"));
    const QPoint jumper(window.x + 186, window.y + 19); // the jumper's place in its panel
    const QRgb cap = qRgb(128, 0, 0);
    auto capAt
        = [&](int x) { return Near(GrabScreen().pixel(jumper.x() + x, jumper.y() + 2), cap, 8); };
    Wait(300);
    EXPECT_TRUE(capAt(40) && !capAt(3)) << "on the middle and right pins at start";
    struct Expect
    {
        bool left, right;
    };
    for (const Expect expect :
        {Expect {false, false}, Expect {true, false}, Expect {false, true}}) {
        Wait(600); // apart enough not to make a double-click
        Click(jumper.x() + 21, jumper.y() + 9);
        EXPECT_TRUE(WaitFor([&] { return capAt(3) == expect.left && capAt(40) == expect.right; }))
            << "cap left " << expect.left << " right " << expect.right;
    }
}

TEST_F(Program, ShowsTheHeaderAndTheHelpWindowWhoseStartBeginsTheTour)
{
    QElapsedTimer sinceMainWindow;
    sinceMainWindow.start();
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    RecordProperty("help_window_after_main_window_ms", static_cast<int>(sinceMainWindow.elapsed()));
    EXPECT_LT(sinceMainWindow.elapsed(), 1000);
    const WindowGeometry help = GeometryOf(WindowId(HelpCaption));
    EXPECT_NEAR(help.x + help.width / 2, ScreenWidth / 2, 1)
        << "over the centre of the main window";
    EXPECT_EQ(help.width, 488) << "the help window scaled to a 1280 x 1024 screen";
    DismissHelpAndTour();
}

TEST_F(Program, FilePrintSetupSheetShowsThePreviewAndCancellingItChangesNothing)
{
    DismissHelpAndTour();
    const int clientTop = ClientTop(GrabScreen());
    MoveMouse(ScreenWidth - 1, ScreenHeight - 1);
    Wait(300);
    const QImage before = GrabScreen();
    // File, then its first entry where the menu drops down.
    for (int attempt = 0; attempt < 3 && !WindowShown(PreviewCaption); ++attempt) {
        Click(20, clientTop / 2);
        Wait(500);
        Click(30, clientTop + 12);
        WaitFor([] { return WindowShown(PreviewCaption); }, 5000);
    }
    ASSERT_TRUE(WindowShown(PreviewCaption));
    const WindowGeometry preview = GeometryOf(WindowId(PreviewCaption));
    EXPECT_GT(preview.height, ScreenHeight / 2) << "large enough to read a page";

    CloseWindow(WindowId(PreviewCaption)); // as its close button: cancelled
    ASSERT_TRUE(WaitFor([] { return !WindowShown(PreviewCaption); }));
    MoveMouse(ScreenWidth - 1, ScreenHeight - 1);
    Wait(500);
    EXPECT_TRUE(GrabScreen() == before) << "the screen as it was";
    EXPECT_EQ(process.state(), QProcess::Running);
    ExitThroughTheFileMenu(clientTop);
    EXPECT_EQ(ExitCode(), 0);
}

// Ctrl+P opens the preview from whichever window of the program has the keyboard: the help
// window that shows itself after start, and the tour's popup.
TEST_F(Program, CtrlPPrintsFromTheHelpWindowAndFromAPopup)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    const auto printFrom = [](const char* caption) {
        SCOPED_TRACE(caption);
        const QString window = WindowId(caption);
        ASSERT_TRUE(WaitFor([&] { return Xdotool({"getwindowfocus"}) == window; }))
            << "no keyboard";
        Xdotool({"key", "ctrl+p"});
        ASSERT_TRUE(WaitFor([] { return WindowShown(PreviewCaption); }, 5000));
        CloseWindow(WindowId(PreviewCaption));
        ASSERT_TRUE(WaitFor([] { return !WindowShown(PreviewCaption); }));
    };
    printFrom(HelpCaption);
    const WindowGeometry help = GeometryOf(WindowId(HelpCaption));
    Click(help.x + help.width / 2, help.y + help.height - 8 - 12); // Start
    ASSERT_TRUE(WaitFor([] { return WindowShown(ConnectCaption); }));
    printFrom(ConnectCaption);
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(Program, ClosingTheMainWindowEndsTheProgramAsFileExitDoes)
{
    ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
    CloseWindow(mainWindow);
    EXPECT_EQ(ExitCode(), 0);
}
