// Window managers that misbehave: one that names itself but never takes a window (and may not
// even answer when asked for a frame), busy ones that answer the program's requests late, tell
// of old states of a window or drop what it asked as they take it, one held still for a while,
// one that frames windows but never answers a request for a frame (as KWin), and one that ends
// while the program runs. Forms show at once; where no frame is drawn their bounds are their
// bare windows' grown by the frame named.
#include "desktop/FakeWindowManager.h"
#include "support/WindowManagerProcess.h"
#include "support/XTesting.h"
#include "vcl/Form.h"
#include <gtest/gtest.h>
#include <optional>

using namespace XTesting;

namespace {
using DesktopTesting::FakeWindowManager;
using namespace std::chrono_literals;

// A form standing where bounds says, shown.
void ShowAt(TForm& form, const WindowGeometry& bounds)
{
    form.SetPosition(poDesigned);
    form.SetBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    form.Show();
    ASSERT_TRUE(WaitFor([&] { return Viewable(WindowOf(&form)); }));
}

struct NamingRow
{
    const char* name;
    std::optional<QMargins> answer;
};

void PrintTo(const NamingRow& row, std::ostream* out)
{
    *out << row.name;
}

class NamingOnly : public ::testing::TestWithParam<NamingRow>
{
};
} // namespace

// Nothing frames the windows, so each client area stands inside its bounds by the frame that
// was named, or fills them when none was.
TEST_P(NamingOnly, FormsShowAtOnceInsideTheFrameNamedOrWithoutOne)
{
    FakeWindowManager::Behaviour silentOrNaming;
    silentOrNaming.named = GetParam().answer;
    const FakeWindowManager manager(silentOrNaming);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    const QMargins frame = GetParam().answer.value_or(QMargins());
    for (const WindowGeometry bounds :
        {WindowGeometry {100, 100, 300, 200}, WindowGeometry {500, 400, 260, 180}}) {
        TForm form(nullptr);
        ShowAt(form, bounds);
        Wait(200);
        EXPECT_EQ(GeometryOf(WindowOf(&form)),
            (WindowGeometry {bounds.x + frame.left(), bounds.y + frame.top(),
                bounds.width - frame.left() - frame.right(),
                bounds.height - frame.top() - frame.bottom()}));
        EXPECT_EQ(BoundsOf(&form), bounds);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, NamingOnly,
    ::testing::Values(
        NamingRow {"Silent", std::nullopt}, NamingRow {"Answering", QMargins(4, 30, 4, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

struct BusyRow
{
    const char* name;
    FakeWindowManager::Behaviour behaviour;
    bool growsAtOnce = true; // else once the window system has told of the window
};

void PrintTo(const BusyRow& row, std::ostream* out)
{
    *out << row.name;
}

class BusyWindowManager : public ::testing::TestWithParam<BusyRow>
{
};

// Busy, as on a loaded machine, it answers the program's requests late and writes the window's
// frame (another than the one it named) before it has answered them all; or as it takes a window
// it tells of a place and size the window had before, or drops what the program asked meanwhile
// (as openbox may). The program grows the window right after showing it, as the connection popup
// does: the window keeps the outer rectangle the program set last, whatever its frame.
TEST_P(BusyWindowManager, TheOuterRectangleSetLastHolds)
{
    const BusyRow& row = GetParam();
    const FakeWindowManager manager(row.behaviour);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    TForm form(nullptr);
    form.SetCaption(QStringLiteral("Busy"));
    form.SetPosition(poDesigned);
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    if (!row.growsAtOnce)
        Wait(100);
    form.SetHeight(300);
    const WindowGeometry expected {100, 100, 300, 300};
    EXPECT_TRUE(WaitFor([&] { return FrameOf(WindowOf(&form)) == expected; }))
        << ::testing::PrintToString(FrameOf(WindowOf(&form)));
    Wait(500); // whatever was still to come
    EXPECT_EQ(FrameOf(WindowOf(&form)), expected);
    EXPECT_EQ(BoundsOf(&form), expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, BusyWindowManager,
    ::testing::Values(BusyRow {"AnsweringLateFramingOtherwise",
                          {.named = QMargins(3, 25, 3, 3),
                              .takesWindows = true,
                              .drawn = QMargins(6, 40, 6, 6),
                              .configureDelay = 200ms,
                              .frameDelay = 100ms}},
        BusyRow {"TellingOfAnOldState",
            {.named = QMargins(4, 30, 4, 4),
                .takesWindows = true,
                .drawn = QMargins(4, 30, 4, 4),
                .replayed = QRect(1, 20, 640, 480)}},
        BusyRow {"TellingOfAnOldStateFramingOtherwise",
            {.named = QMargins(4, 30, 4, 4),
                .takesWindows = true,
                .drawn = QMargins(1, 1, 1, 1),
                .replayed = QRect(1, 20, 640, 480)}},
        BusyRow {"DroppingWhatWasAsked",
            {.named = QMargins(4, 30, 4, 4),
                .takesWindows = true,
                .drawn = QMargins(4, 30, 4, 4),
                .takeDelay = 300ms}},
        BusyRow {"DroppingWhatWasAskedTellingOfTheWindowAsShown",
            {.named = QMargins(4, 30, 4, 4),
                .takesWindows = true,
                .drawn = QMargins(4, 30, 4, 4),
                .replayed = QRect(104, 130, 292, 166),
                .takeDelay = 300ms},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// Held still for a while, as on a machine under load, it answers nothing while a window is
// hidden and shown again. Once it answers again it is waited for again: the window, and the
// window hidden and shown at once afterwards, are framed.
TEST(StalledWindowManager, IsWaitedForAgainOnceItAnswers)
{
    WindowManagerProcess manager(QStringLiteral("openbox"));
    ASSERT_TRUE(manager.Start());
    const WindowGeometry bounds {200, 150, 300, 200};
    TForm form(nullptr);
    form.SetCaption(QStringLiteral("Shown while the window manager stalls"));
    ShowAt(form, bounds);
    ASSERT_EQ(SettledFrameOf(WindowOf(&form)), bounds);
    form.Hide();
    manager.Freeze();
    form.Show();
    manager.Thaw();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(SettledFrameOf(WindowOf(&form)), bounds) << "showing " << i;
        EXPECT_FALSE(FrameExtentsOf(WindowOf(&form)).isNull()) << "shown without a frame " << i;
        form.Hide();
        form.Show();
    }
}

// Held still from the start, it leaves the first request for a frame unanswered; until it shows
// signs of life no other window waits for it, whatever else changes on the screen. Once it has
// written a frame it is asked again: a window of a kind not framed yet gets the frame it names
// before it is shown.
TEST(StalledWindowManager, IsAskedAgainOnlyOnceItWritesAFrame)
{
    FakeWindowManager::Behaviour stalled;
    stalled.named = QMargins(4, 30, 4, 4);
    stalled.takesWindows = true;
    stalled.drawn = QMargins(4, 30, 4, 4);
    stalled.silentFor = 5s; // the first window's wait for an answer and the checks take about 1 s
    const FakeWindowManager manager(stalled);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    TForm first(nullptr);
    first.Show();
    first.SetCaption(QStringLiteral("Shown while the window manager stalls"));
    Wait(100);
    TForm tool(nullptr);
    tool.SetBorderStyle(bsToolWindow);
    EXPECT_EQ(manager.FrameRequests(), 1);

    ASSERT_TRUE(WaitFor([&] { return !FrameExtentsOf(WindowOf(&first)).isNull(); }, 10000));
    Wait(100);
    TForm dialog(nullptr);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetBounds(100, 100, 300, 200);
    EXPECT_EQ(dialog.ClientWidth(), 292);
    EXPECT_EQ(dialog.ClientHeight(), 166);
}

// Framing windows but answering no request for a frame, as KWin does, it is asked once: the
// program learns the frames from stand-ins, and a window hidden and shown again, or one of
// another kind, does not wait for an answer that never comes.
TEST(UnansweringWindowManager, IsAskedForAFrameOnlyOnce)
{
    FakeWindowManager::Behaviour framingOnly;
    framingOnly.takesWindows = true;
    framingOnly.drawn = QMargins(4, 30, 4, 4);
    const FakeWindowManager manager(framingOnly);
    ASSERT_TRUE(WaitFor(WindowManagerRuns));
    const WindowGeometry bounds {200, 150, 300, 200};
    TForm form(nullptr);
    form.SetCaption(QStringLiteral("Framed, never named"));
    for (int i = 0; i < 3; ++i) {
        ShowAt(form, bounds);
        EXPECT_TRUE(WaitFor([&] {
            return FrameOf(WindowOf(&form)) == bounds
                && FrameExtentsOf(WindowOf(&form)) == framingOnly.drawn;
        })) << "showing "
            << i << ": " << ::testing::PrintToString(FrameOf(WindowOf(&form)));
        form.Hide();
    }
    TForm tool(nullptr);
    tool.SetBorderStyle(bsToolWindow);
    EXPECT_EQ(manager.FrameRequests(), 1);
}

TEST(EndingWindowManager, LeavesItsWindowsBareAndLaterOnesNeedNoFrame)
{
    WindowManagerProcess manager(QStringLiteral("openbox"));
    ASSERT_TRUE(manager.Start());
    TForm earlier(nullptr);
    ShowAt(earlier, {100, 100, 300, 200});
    ASSERT_EQ(SettledFrameOf(WindowOf(&earlier)), (WindowGeometry {100, 100, 300, 200}));
    ASSERT_FALSE(FrameExtentsOf(WindowOf(&earlier)).isNull()) << "openbox drew no frame";

    manager.Stop(true); // as a crash ends it
    EXPECT_TRUE(WaitFor([&] { return BoundsOf(&earlier) == GeometryOf(WindowOf(&earlier)); }))
        << "bounds " << ::testing::PrintToString(BoundsOf(&earlier)) << ", bare window "
        << ::testing::PrintToString(GeometryOf(WindowOf(&earlier)));
    TForm later(nullptr);
    ShowAt(later, {500, 400, 300, 200});
    Wait(200);
    EXPECT_EQ(GeometryOf(WindowOf(&later)), (WindowGeometry {500, 400, 300, 200}));
    EXPECT_EQ(BoundsOf(&later), (WindowGeometry {500, 400, 300, 200}));
    // With no window manager to wait for, a place another program gives the window holds.
    Xdotool({"windowmove", WindowOf(&later), "600", "450"});
    EXPECT_TRUE(WaitFor([&] {
        return BoundsOf(&later) == WindowGeometry {600, 450, 300, 200};
    })) << ::testing::PrintToString(BoundsOf(&later));
}
