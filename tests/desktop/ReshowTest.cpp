// A window hidden and shown again at once, as a popup closed and pointed at again: the window
// manager takes it again, framed and stacked, instead of letting it go after it was shown.
#include "support/XTesting.h"
#include "vcl/Form.h"
#include <gtest/gtest.h>

using namespace XTesting;

TEST(Reshow, AWindowHiddenAndShownAgainAtOnceIsFramedAgain)
{
    const WindowGeometry bounds {200, 150, 300, 200};
    TForm form(nullptr);
    form.SetCaption(QStringLiteral("Hidden and shown again"));
    form.SetPosition(poDesigned);
    form.SetBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    form.Show();
    ASSERT_EQ(SettledFrameOf(WindowOf(&form)), bounds);
    for (int i = 0; i < 3; ++i) {
        form.Hide();
        form.Show();
        EXPECT_EQ(SettledFrameOf(WindowOf(&form)), bounds);
        EXPECT_FALSE(FrameExtentsOf(WindowOf(&form)).isNull()) << "shown without a frame";
        EXPECT_TRUE(StackingOrder().contains(WindowOf(&form))) << "left by the window manager";
    }
}
