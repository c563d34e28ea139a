// Before a window of a new kind is shown, the program learns its frame from an untitled stand-in
// of the same kind that the window manager frames. The stand-in asks to start iconified, so that
// the user never sees it.
#include "desktop/FakeWindowManager.h"
#include "support/XTesting.h"
#include "vcl/Form.h"
#include <gtest/gtest.h>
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
