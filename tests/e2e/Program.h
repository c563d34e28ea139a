#pragma once
// A fixture for the real program, started as a user starts it, on a private Xvfb screen of 1280 x
// 1024, watched and driven through the X server as a person would.

#include "support/XTesting.h"
#include <QProcess>
#include <gtest/gtest.h>

namespace E2e {
using namespace XTesting;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
constexpr const char* HelpCaption = "Instructions for Settings utility";
constexpr const char* ConnectCaption = "Connecting The Watchdog";
constexpr const char* PreviewCaption = "Print Preview: ZX-4410 Series Settings Program";

inline bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class Program : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MoveMouse(ScreenWidth - 1, ScreenHeight - 1);
        process.start(QStringLiteral(ZX_PROGRAM), {});
        ASSERT_TRUE(process.waitForStarted());
        mainWindow = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Setup$"}, 30000)
                         .split('\n')
                         .value(0);
        ASSERT_FALSE(mainWindow.isEmpty());
        Wait(500);
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // The top of the client area: the first row below the menu bar that is the window's white.
    int ClientTop(const QImage& screen) const
    {
        for (int y = 0; y < 60; ++y)
            if (screen.pixel(ScreenWidth - 2, y) == qRgb(255, 255, 255))
                return y;
        return -1;
    }
    // The help window shows itself after start; its Start button opens the tour's first
    // popup, whose Done button ends the tour. Leaves nothing but the main window.
    void DismissHelpAndTour()
    {
        ASSERT_TRUE(WaitFor([] { return WindowShown(HelpCaption); }));
        const WindowGeometry help = GeometryOf(WindowId(HelpCaption));
        Click(help.x + help.width / 2, help.y + help.height - 8 - 12); // Start
        ASSERT_TRUE(WaitFor([] { return WindowShown(ConnectCaption); }));
        EXPECT_FALSE(WindowShown(HelpCaption));
        const WindowGeometry popup = GeometryOf(WindowId(ConnectCaption));
        Click(popup.x + popup.width - 64 + 29, popup.y + popup.height - 44 + 12); // Done
        ASSERT_TRUE(WaitFor([] { return !WindowShown(ConnectCaption); }));
    }
    // Where a spot of the photograph is on the screen, once the window is up.
    QPoint OnPhotograph(int x, int y)
    {
        const int clientTop = ClientTop(GrabScreen());
        return {(ScreenWidth - 600) / 2 + x, clientTop + (ScreenHeight - 409) / 2 + y};
    }
    // File, then its entry Exit by its underlined letter (the open menu has the keyboard); on
    // a busy machine the menu may take its time.
    void ExitThroughTheFileMenu(int clientTop)
    {
        for (int attempt = 0; attempt < 3 && process.state() != QProcess::NotRunning; ++attempt) {
            Click(20, clientTop / 2);
            Wait(500);
            Xdotool({"key", "e"});
            process.waitForFinished(2000);
        }
    }
    int ExitCode()
    {
        if (process.state() != QProcess::NotRunning) {
            EXPECT_TRUE(process.waitForFinished(10000));
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    QProcess process;
    QString mainWindow;
};
} // namespace E2e
