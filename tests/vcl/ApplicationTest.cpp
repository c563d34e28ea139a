// The application object's idle work: when it runs and when it waits.
#include "vcl/Application.h"
#include "support/VclTesting.h"
#include <gtest/gtest.h>

// A modal window (a message box, the print preview) runs a loop of its own; the idle work
// waits until it is closed, so that nothing the idle work builds or shows slips under it.
TEST(IdleWork, WaitsWhileAModalWindowIsUp)
{
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool&) { ++idles; };
    {
        const TModalScope modal;
        Application->Idle();
        EXPECT_EQ(idles, 0);
    }
    Application->Idle();
    EXPECT_EQ(idles, 1);
    Application->OnIdle = nullptr;
}
