/*
 * Checks TThreeJumper's defaults, the numbers its static Layout returns for a size, the rendered
 * picture against a Scene built from expected rectangles, where the cap shows under each
 * orientation, the click cycle with and without the open state, and how setters, disabling and a
 * radio-enabled panel affect state, painting and OnClick. Picture and paint tests place the jumper
 * on a stage from JumperTesting and render it; state tests use a parentless jumper and call Click
 * directly. Expected pin and cap rectangles in the picture rows follow from the Layout rows for
 * the same size.
 */
#include "setupctrls/ThreeJumper.h"
#include "JumperTesting.h"
#include "setupctrls/TwoJumper.h"
#include "support/VclTesting.h"
#include <gtest/gtest.h>
#include <vector>

using namespace JumperTesting;
using VclTesting::PixelAt;
using VclTesting::RenderControl;

// A parentless jumper shows the defaults: 43 x 18, open with open allowed, upright, single border,
// and three default colours.
TEST(ThreeJumper, StartsOpenUprightAndAllowingOpen)
{
    TThreeJumper jumper(nullptr);
    EXPECT_EQ(jumper.Width(), 43);
    EXPECT_EQ(jumper.Height(), 18);
    EXPECT_EQ(jumper.JumperState(), jsOpen);
    EXPECT_TRUE(jumper.AllowOpen());
    EXPECT_EQ(jumper.BaseColor(), 0x808080u);
    EXPECT_EQ(jumper.PinColor(), 0x00FFFFu);
    EXPECT_EQ(jumper.JumperColor(), 0x000080u);
    EXPECT_EQ(jumper.Orientation(), otUp);
    EXPECT_EQ(jumper.BorderStyle(), bsSingle);
    EXPECT_TRUE(jumper.ClassNameIs(QStringLiteral("TThreeJumper")));
}

namespace {
// One Layout case: the control's width and height, and the eight fields Layout must return for
// them.
struct LayoutRow
{
    int w, h;
    TThreeJumper::TLayout expected;
};
void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << row.w << " x " << row.h;
}
} // namespace

class ThreeJumperLayout : public ::testing::TestWithParam<LayoutRow>
{
};

TEST_P(ThreeJumperLayout, PlacesThePinsTheRadiusAndTheCapEdge)
{
    const LayoutRow& row = GetParam();
    // Layout is called on the class with only the two sizes, so no control is made here.
    const TThreeJumper::TLayout got = TThreeJumper::Layout(row.w, row.h);
    const TThreeJumper::TLayout& want = row.expected;
    // In every row x1 is t plus one and y is half the height rounded down, e.g. 13 / 2 = 6 in the
    // last row; x1, xm and x3 are the three pin centres.
    EXPECT_EQ(got.t, want.t);
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.xm, want.xm);
    EXPECT_EQ(got.x3, want.x3);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.h, want.h);
}

// Read each row as {t, x1, xm, x3, y, r, g, h}; the first row is the default 43 x 18 size that
// kPins43 and the picture rows use.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ThreeJumperLayout,
    ::testing::Values(LayoutRow {43, 18, {9, 10, 21, 33, 9, 3, 13, 6}},
        // nearest((20 - 2) / 4) = nearest(4.5) = 4, not 5
        LayoutRow {60, 20, {13, 14, 30, 46, 10, 4, 18, 9}},
        // a low jumper: nearest((12 - 2) / 4) = nearest(2.5) = 2 limits the radius
        LayoutRow {43, 12, {9, 10, 21, 33, 6, 2, 13, 6}},
        // nearest((31 - 2) / 4.5) = nearest(6.44) = 6, where the width less one would give 7
        LayoutRow {31, 18, {6, 7, 15, 24, 9, 2, 10, 5}},
        // nearest((13 - 2) / 4) = nearest(2.75) = 3, where the height less three would give 2
        LayoutRow {47, 13, {10, 11, 23, 36, 6, 3, 14, 7}}));

namespace {
// One picture case: size, state and border, the cap rectangle expected when closed, and the three
// pin boxes.
struct PictureRow
{
    const char* name;
    int w, h;
    TJumperState state;
    TBorderStyle border;
    TRect cap; // empty when open
    std::vector<TRect> pins;
};
void PrintTo(const PictureRow& row, std::ostream* out)
{
    *out << row.name;
}

// Each pin box is centred on a Layout pin with side 2r: for 43 x 18, r = 3 and centres 10, 21, 33
// at y = 9 give these three boxes; for 60 x 20, r = 4 gives 8-pixel boxes around 14, 30 and 46 at
// y = 10.
const std::vector<TRect> kPins43 = {Rect(7, 6, 13, 12), Rect(18, 6, 24, 12), Rect(30, 6, 36, 12)};
const std::vector<TRect> kPins60 = {Rect(10, 6, 18, 14), Rect(26, 6, 34, 14), Rect(42, 6, 50, 14)};

// Builds the expected picture: the base one pixel in from every edge, its first colour black with
// a single border and gray without, then the cap only for a closed state, then the pins.
Scene SceneOf(const PictureRow& row)
{
    Scene scene;
    scene.w = row.w;
    scene.h = row.h;
    scene.base = Layer {
        Rect(1, 1, row.w - 1, row.h - 1), row.border == bsSingle ? clBlack : clGray, clGray};
    if (row.state != jsOpen)
        scene.cap = Layer {row.cap, clBlack, clMaroon}; // outlined whatever the border style
    scene.pins = row.pins;
    return scene;
}
} // namespace

class ThreeJumperPicture : public ::testing::TestWithParam<PictureRow>
{
};

TEST_P(ThreeJumperPicture, ShowsBaseCapAndThreePinsInTheirBoxes)
{
    const PictureRow& row = GetParam();
    auto stage = MakeStage();
    auto* jumper = Place<TThreeJumper>(stage.get());
    // The size is set first; each row's pin and cap rectangles are those Layout gives for that
    // size.
    jumper->SetBounds(10, 10, row.w, row.h);
    jumper->SetJumperState(row.state);
    jumper->SetBorderStyle(row.border);
    ExpectScene(RenderControl(jumper), SceneOf(row));
}

// A cap spans the full height from its edge to h past the middle pin: left caps end at xm + h (21
// + 6 = 27, 30 + 9 = 39) and right caps start at xm - h (15 and 21).
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ThreeJumperPicture,
    ::testing::Values(PictureRow {"43x18 open", 43, 18, jsOpen, bsSingle, {}, kPins43},
        PictureRow {"43x18 left", 43, 18, jsLeft, bsSingle, Rect(0, 0, 27, 18), kPins43},
        PictureRow {"43x18 right", 43, 18, jsRight, bsSingle, Rect(15, 0, 43, 18), kPins43},
        PictureRow {"43x18 open without border", 43, 18, jsOpen, bsNone, {}, kPins43},
        PictureRow {
            "43x18 left without border", 43, 18, jsLeft, bsNone, Rect(0, 0, 27, 18), kPins43},
        PictureRow {
            "43x18 right without border", 43, 18, jsRight, bsNone, Rect(15, 0, 43, 18), kPins43},
        PictureRow {"60x20 open", 60, 20, jsOpen, bsSingle, {}, kPins60},
        PictureRow {"60x20 left", 60, 20, jsLeft, bsSingle, Rect(0, 0, 39, 20), kPins60},
        PictureRow {"60x20 right", 60, 20, jsRight, bsSingle, Rect(21, 0, 60, 20), kPins60}));

namespace {
// Where the cap shows once turned: a pixel well inside the capped end and one inside the
// other end, on a 43 x 18 picture shown 43 x 18 (otUp, otDown) or 18 x 43 (otLeft, otRight).
struct CapEndRow
{
    TOrientationType orientation;
    TJumperState state;
    QPoint capEnd;
    QPoint openEnd;
};
void PrintTo(const CapEndRow& row, std::ostream* out)
{
    *out << "orientation " << int(row.orientation) << " state " << int(row.state);
}
// kLeftEnd and kTopEnd are the same point; the right end lies 34 pixels along x and the bottom end
// 34 along y.
const QPoint kLeftEnd(4, 4), kRightEnd(38, 4), kTopEnd(4, 4), kBottomEnd(4, 38);
} // namespace

class ThreeJumperCapEnd : public ::testing::TestWithParam<CapEndRow>
{
};

TEST_P(ThreeJumperCapEnd, FollowsTheOrientation)
{
    const CapEndRow& row = GetParam();
    auto stage = MakeStage();
    auto* jumper = Place<TThreeJumper>(stage.get());
    // Left and right orientations swap the sides, giving an 18 x 43 control.
    const bool vertical = row.orientation == otLeft || row.orientation == otRight;
    jumper->SetBounds(10, 10, vertical ? 18 : 43, vertical ? 43 : 18);
    jumper->SetOrientation(row.orientation);
    jumper->SetJumperState(row.state);
    const QImage image = RenderControl(jumper);
    EXPECT_EQ(PixelAt(image, row.capEnd.x(), row.capEnd.y()), clMaroon);
    EXPECT_EQ(PixelAt(image, row.openEnd.x(), row.openEnd.y()), clGray);
}

// Turning down mirrors the cap end from left to right; otLeft puts jsLeft at the bottom, otRight
// puts it at the top.
INSTANTIATE_TEST_SUITE_P(Table, ThreeJumperCapEnd,
    ::testing::Values(CapEndRow {otUp, jsLeft, kLeftEnd, kRightEnd},
        CapEndRow {otUp, jsRight, kRightEnd, kLeftEnd},
        CapEndRow {otDown, jsLeft, kRightEnd, kLeftEnd},
        CapEndRow {otDown, jsRight, kLeftEnd, kRightEnd},
        CapEndRow {otLeft, jsLeft, kBottomEnd, kTopEnd},
        CapEndRow {otLeft, jsRight, kTopEnd, kBottomEnd},
        CapEndRow {otRight, jsLeft, kTopEnd, kBottomEnd},
        CapEndRow {otRight, jsRight, kBottomEnd, kTopEnd}));

namespace {
// One click case: the starting state, whether open is allowed, and the state OnClick must see
// after each click in turn.
struct ClickRow
{
    TJumperState start;
    bool allowOpen;
    std::vector<TJumperState> afterEachClick;
};
void PrintTo(const ClickRow& row, std::ostream* out)
{
    *out << "from " << int(row.start) << (row.allowOpen ? " allowing open" : " never open");
}
} // namespace

class ThreeJumperClick : public ::testing::TestWithParam<ClickRow>
{
};

TEST_P(ThreeJumperClick, MovesTheCapOnAndThenRaisesOnClick)
{
    const ClickRow& row = GetParam();
    TThreeJumper jumper(nullptr);
    jumper.SetJumperState(row.start);
    jumper.SetAllowOpen(row.allowOpen);
    std::vector<TJumperState> seen;
    // The handler records the state it sees, so each entry shows the state as already moved when
    // OnClick is raised.
    jumper.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &jumper);
        seen.push_back(jumper.JumperState());
    };
    // Clicks once per expected state; a missing or extra OnClick shows as a length mismatch in
    // seen.
    for (std::size_t i = 0; i < row.afterEachClick.size(); ++i)
        jumper.Click();
    EXPECT_EQ(seen, row.afterEachClick);
}

// With open allowed the cap cycles open, left, right, open; without it, it alternates right and
// left only.
INSTANTIATE_TEST_SUITE_P(Cycles, ThreeJumperClick,
    ::testing::Values(ClickRow {jsRight, true, {jsOpen, jsLeft, jsRight}},
        ClickRow {jsOpen, true, {jsLeft, jsRight, jsOpen}},
        ClickRow {jsLeft, false, {jsRight, jsLeft, jsRight}},
        ClickRow {jsRight, false, {jsLeft, jsRight, jsLeft}}));

namespace {
// One case of turning AllowOpen off from a given state, with the state it must leave.
struct AllowOpenRow
{
    TJumperState start;
    TJumperState afterDisallowing;
};
void PrintTo(const AllowOpenRow& row, std::ostream* out)
{
    *out << "from " << int(row.start);
}
} // namespace

class ThreeJumperAllowOpen : public ::testing::TestWithParam<AllowOpenRow>
{
};

TEST_P(ThreeJumperAllowOpen, TurningItOffLeavesNoOpenJumperAndOnChangesNothing)
{
    const AllowOpenRow& row = GetParam();
    TThreeJumper jumper(nullptr);
    int clicks = 0;
    jumper.OnClick = [&](TObject*) { ++clicks; };
    jumper.SetJumperState(row.start);
    // Turning it off moves an open jumper to left and keeps a closed one; turning it back on must
    // not restore open.
    jumper.SetAllowOpen(false);
    EXPECT_FALSE(jumper.AllowOpen());
    EXPECT_EQ(jumper.JumperState(), row.afterDisallowing);
    jumper.SetAllowOpen(true);
    EXPECT_EQ(jumper.JumperState(), row.afterDisallowing);
    EXPECT_EQ(clicks, 0) << "setters raise no OnClick";
}

INSTANTIATE_TEST_SUITE_P(Table, ThreeJumperAllowOpen,
    ::testing::Values(AllowOpenRow {jsOpen, jsLeft}, AllowOpenRow {jsLeft, jsLeft},
        AllowOpenRow {jsRight, jsRight}));

// A default jumper starts open, so the left end shows the gray base; disallowing open moves it to
// left and the next render shows the maroon cap there.
TEST(ThreeJumper, DisallowingOpenOnAnOpenJumperDrawsTheLeftCap)
{
    auto stage = MakeStage();
    auto* jumper = Place<TThreeJumper>(stage.get());
    EXPECT_EQ(PixelAt(RenderControl(jumper), kLeftEnd.x(), kLeftEnd.y()), clGray);
    jumper->SetAllowOpen(false);
    EXPECT_EQ(PixelAt(RenderControl(jumper), kLeftEnd.x(), kLeftEnd.y()), clMaroon);
}

TEST(ThreeJumper, RefusedOpenStateChangesNothingAndRequestsNoRepaint)
{
    ShownPanel shown;
    // The jumper sits on a shown panel so that repaint requests lead to counted paints.
    auto* jumper = Place<PaintCounting<TThreeJumper>>(shown.panel);
    jumper->SetAllowOpen(false);
    jumper->SetJumperState(jsRight);
    // Picture and paint count are taken after events settle, as the baseline for the refused
    // request.
    const QImage before = RenderControl(jumper);
    VclTesting::ProcessEventsAndIdle();
    const int paints = jumper->Paints;

    // Open is refused while disallowed: state, paint count and picture must all stay as they were.
    jumper->SetJumperState(jsOpen);
    VclTesting::ProcessEventsAndIdle();
    EXPECT_EQ(jumper->JumperState(), jsRight);
    EXPECT_EQ(jumper->Paints, paints);
    EXPECT_EQ(RenderControl(jumper), before);

    // Read after the render above, so only paints following the accepted change count.
    const int rendered = jumper->Paints;
    jumper->SetJumperState(jsLeft);
    VclTesting::ProcessEventsAndIdle();
    EXPECT_GT(jumper->Paints, rendered) << "an accepted state is repainted";
}

TEST(ThreeJumper, SettingTheStateFromCodeRaisesNoClick)
{
    TThreeJumper jumper(nullptr);
    int clicks = 0;
    jumper.OnClick = [&](TObject*) { ++clicks; };
    // Ends on jsOpen, allowed by default, so the last state must be open.
    for (const TJumperState state : {jsRight, jsLeft, jsOpen})
        jumper.SetJumperState(state);
    EXPECT_EQ(jumper.JumperState(), jsOpen);
    EXPECT_EQ(clicks, 0);
}

TEST(ThreeJumper, DisabledIgnoresRealClicksAndLooksLikeAnEnabledOne)
{
    auto stage = MakeStage();
    auto* jumper = Place<TThreeJumper>(stage.get());
    jumper->SetJumperState(jsRight);
    const QImage enabled = RenderControl(jumper);
    jumper->SetEnabled(false);
    int clicks = 0;
    jumper->OnClick = [&](TObject*) { ++clicks; };
    // ClickAt goes through the stage like a user click, unlike Click(); the same point is used
    // again once enabled.
    ClickAt(stage.get(), {30, 19});
    EXPECT_EQ(jumper->JumperState(), jsRight);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(RenderControl(jumper), enabled);

    jumper->SetEnabled(true);
    ClickAt(stage.get(), {30, 19});
    // Enabled with open allowed, a click moves a right cap to open, as in the click cycle rows.
    EXPECT_EQ(jumper->JumperState(), jsOpen) << "enabled again, it takes the same click";
}

TEST(ThreeJumper, OnARadioEnabledPanelClicksAsAnywhereElseAndTouchesNoOtherJumper)
{
    auto stage = MakeStage();
    // Radio mode and OnRadioChange belong to the stage; the three-position jumper must leave both
    // two-position jumpers alone and raise no radio change.
    stage->SetRadioEnabled(true);
    int radioChanges = 0;
    stage->OnRadioChange = [&](TObject*) { ++radioChanges; };
    auto* three = Place<TThreeJumper>(stage.get());
    auto* closed = Place<TTwoJumper>(stage.get());
    auto* open = Place<TTwoJumper>(stage.get());
    closed->SetClosed(true);
    // From the default open state one click gives left.
    three->Click();
    EXPECT_EQ(three->JumperState(), jsLeft);
    EXPECT_TRUE(closed->Closed());
    EXPECT_FALSE(open->Closed());
    EXPECT_EQ(radioChanges, 0);
}
