// The random session under a window manager, with a real pointer: every pointer move and click
// goes through the X server. After each step, besides the session's own promises, every window
// of the program on the screen stands where its bounds say, frame included, and each window that
// stays on top stands above the main window. ZX_STRESS_STEPS and ZX_STRESS_SEED as for the
// session without a display.
#include "app/MainForm.h"
#include "stress/RandomSession.h"
#include "support/VclTesting.h"
#include "support/XTesting.h"
#include "vcl/Screen.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
QString Text(const WindowGeometry& geometry)
{
    return QString::fromStdString(::testing::PrintToString(geometry));
}

class DesktopSession : public RandomSession
{
public:
    using RandomSession::RandomSession;

    QStringList Broken() const override
    {
        QStringList broken = RandomSession::Broken();
        const QString main = WindowOf(Form());
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* form = Screen->Forms(i);
            if (!form->Visible())
                continue;
            // The window system may still be answering the step's last request. While the
            // check waits the program runs on, and a popup that the pointer has left may close.
            const QString window = WindowOf(form);
            if (!WaitFor([&] { return !form->Visible() || BoundsOf(form) == FrameOf(window); }))
                broken << form->Name() + ": bounds " + Text(BoundsOf(form)) + ", frame "
                        + Text(FrameOf(window));
            if (form->FormStyle() == fsStayOnTop
                && !WaitFor([&] { return !form->Visible() || StackedAbove(window, main); }))
                broken << form->Name() + " stands below the main window";
        }
        return broken;
    }

protected:
    void PointAt(TPoint screen) override
    {
        MoveMouse(std::clamp(screen.X, 0, 1279), std::clamp(screen.Y, 0, 1023));
        VclTesting::ProcessEventsAndIdle();
    }
    void ClickAt(TControl* control, bool doubleClick) override
    {
        PointAt(control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
        Xdotool({"click", "--repeat", doubleClick ? "2" : "1", "1"});
        VclTesting::ProcessEventsAndIdle();
    }
};
} // namespace

TEST(DesktopSession, KeepsEveryPromiseStepAfterStepWithARealPointer)
{
    const quint64 seed = SessionSeed();
    DesktopSession session(seed);
    KeepEveryPromise(session, seed, 3000);
}
