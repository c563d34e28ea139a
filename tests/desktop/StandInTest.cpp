// Before a window of a new kind is shown, the program learns its frame from an untitled stand-in
// of the same kind that the window manager frames. The stand-in asks to start iconified, so that
// the user never sees it.
#include "desktop/FakeWindowManager.h"
#include "support/XTesting.h"
#include "vcl/Form.h"
#include "vcl/desktop/WindowFrames.h"
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace XTesting;
using DesktopTesting::FakeWindowManager;

TEST(StandIn, AsksToStartIconifiedOutOfSight)
{
    FakeWindowManager::Behaviour framing;
    framing.named = QMargins(3, 25, 3, 3);
    framing.takesWindows = true;
    framing.drawn = QMargins(6, 40, 6, 6);
    const FakeWindowManager manager(framing);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    TForm form(nullptr); // a normal window's frame is learnt as the form is made
    form.SetBorderStyle(bsToolWindow); // and a tool window's
    constexpr uint32_t IconicState = 3;
    EXPECT_EQ(
        manager.InitialStatesOfUntitled(), (std::vector<uint32_t> {IconicState, IconicState}));
}

// The main window's frame is learnt while the program builds it: a stand-in goes out as soon as
// its kind is foreseen, and the first window of that kind needs no other.
TEST(StandIn, AForeseenKindIsFramedBeforeItsFirstWindowAsks)
{
    FakeWindowManager::Behaviour framing;
    framing.named = QMargins(3, 25, 3, 3); // written on the untitled stand-ins too
    framing.takesWindows = true;
    const FakeWindowManager manager(framing);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    TWindowFrames frames;
    auto sample = std::make_unique<QWidget>();
    sample->setWindowFlags(Qt::Window);
    frames.Foresee(std::move(sample));
    EXPECT_TRUE(WaitFor([&] { return manager.InitialStatesOfUntitled().size() == 1; }))
        << "no stand-in before any window asked";
    QWidget window;
    window.setWindowFlags(Qt::Window);
    EXPECT_EQ(frames.Expected(&window), *framing.named);
    Wait(100);
    EXPECT_EQ(manager.InitialStatesOfUntitled().size(), 1u) << "a second stand-in for the kind";
}
