// The technical-support window is placed by the window manager when first shown (openbox and
// metacity put a window that belongs to another across the middle of that one): its outer
// rectangle is the frame the window manager gives it, around its designed client area.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/TechForm.h"
#include "vcl/Menu.h"
#include <gtest/gtest.h>

using namespace XTesting;
using SystemPlacement = DesktopTesting::MainWindowOnDesktop;

TEST_F(SystemPlacement, TheSupportWindowTakesItsPlaceFromTheWindowManagerAndKeepsItsSize)
{
    form->TechnicalSupport1->Click();
    TTechForm* tech = form->SetSup->TechForm();
    ASSERT_TRUE(tech && tech->Visible());
    const QString window = WindowOf(tech);
    const WindowGeometry frame = SettledFrameOf(window);
    const WindowGeometry client = GeometryOf(window);
    EXPECT_EQ(client.width, 305);
    EXPECT_EQ(client.height, 122);
    EXPECT_EQ(BoundsOf(tech), frame) << "the form's bounds are its frame";
    const WindowGeometry main = SettledFrameOf(WindowOf(form));
    EXPECT_NEAR(frame.x + frame.width / 2, main.x + main.width / 2, 1);
}
