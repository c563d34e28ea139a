// Markers and their popups under a real pointer on an X server, as a person moves the mouse.
#include "setupctrls/MarkerWorld.h"
#include "support/XTesting.h"
#include "vcl/Button.h"
#include "vcl/Memo.h"
#include "vcl/Screen.h"
#include <QProcess>
#include <ostream>
#include <vector>

using namespace XTesting;

namespace {
class Hover : public MarkerWorld
{
protected:
    void SetUp() override
    {
        MoveMouse(1270, 1010);
        panel = AddPanel(Bounds(277, 406, 260, 59));
        marker = AddMarker("Relay &Enabling", Bounds(106, 249, 51, 21), panel);
        Start();
        Wait(200);
    }
    void MoveTo(TPoint point) { MoveMouse(point.X, point.Y); }
    TPoint OnMarker() const { return marker->ClientToScreen({25, 10}); }
    TPoint OnPhotograph() const { return board->ClientToScreen({400, 50}); }
    bool PopupShown() const { return Shown(marker); }
    TColor RingPixel() { return VclTesting::PixelAt(VclTesting::RenderControl(marker), 45, 10); }

    TRadioPanel* panel = nullptr;
    TBoardHighlight* marker = nullptr;
};
} // namespace

TEST_F(Hover, EnteringOpensTheActivePopupAndLeavingForThePhotographClosesIt)
{
    const TColor normal = RingPixel();
    MoveTo(OnMarker());
    ASSERT_TRUE(WaitFor([&] { return PopupShown(); }));
    EXPECT_TRUE(WaitFor([&] { return marker->PopupActive(); }))
        << "the active popup's marker glows";
    EXPECT_EQ(Screen->ActiveForm(), marker->Popup());

    MoveTo(OnPhotograph());
    ASSERT_TRUE(WaitFor([&] { return !PopupShown(); }));
    EXPECT_FALSE(marker->Hovered());
    EXPECT_FALSE(marker->PopupActive());
    EXPECT_EQ(RingPixel(), normal);
}

TEST_F(Hover, FromTheMarkerIntoThePopupItStaysUntilThePointerLeavesThePopup)
{
    MoveTo(OnMarker());
    ASSERT_TRUE(WaitFor([&] { return PopupShown(); }));
    TPopupForm* popup = marker->Popup();
    MoveTo(popup->StatusMemo->ClientToScreen({10, 10}));
    Wait(200);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(popup->CloseOnLeave());
    MoveTo(popup->DoneButton->ClientToScreen({10, 10}));
    Wait(200);
    EXPECT_TRUE(PopupShown()) << "moving between the popup's own controls";
    MoveTo(OnPhotograph());
    EXPECT_TRUE(WaitFor([&] { return !PopupShown(); }));
}

TEST_F(Hover, AClickedMarkerKeepsItsPopupAfterThePointerLeavesBoth)
{
    MoveTo(OnMarker());
    ASSERT_TRUE(WaitFor([&] { return PopupShown(); }));
    Click(OnMarker().X, OnMarker().Y);
    ASSERT_TRUE(WaitFor([&] { return marker->Pinned(); }));
    MoveTo(OnPhotograph());
    Wait(300);
    MoveMouse(1270, 1010);
    Wait(300);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(TopItem("&Settings")->Items(0)->Checked());
}

TEST_F(Hover, ALinkedPairSharesOnePopupAndOneEntry)
{
    auto* twin = AddMarker("Relay &Enabling", Bounds(300, 100, 40, 40), panel);
    VclTesting::Render(board);
    MoveTo(twin->ClientToScreen({20, 20}));
    ASSERT_TRUE(WaitFor([&] { return Shown(twin); }));
    EXPECT_TRUE(marker->Hovered());
    MoveTo(OnMarker());
    Wait(200);
    EXPECT_EQ(marker->Popup(), nullptr);
    EXPECT_EQ(TopItem("&Settings")->Count(), 1);
    MoveTo(OnPhotograph());
    EXPECT_TRUE(WaitFor([&] { return !Shown(twin); }));
}

TEST_F(Hover, AMarkerTitledLikeAForeignWindowOfItsKindShowsNoPopup)
{
    TForm foreign(nullptr);
    foreign.SetCaption(QStringLiteral("Relay Enabling"));
    foreign.SetTag(htSettings);
    MoveTo(OnMarker());
    ASSERT_TRUE(WaitFor([&] { return marker->Hovered(); }));
    Wait(200);
    EXPECT_EQ(marker->Popup(), nullptr);
}

namespace {
// The pointer's way from a marker, as a list of points from its middle.
struct WayRow
{
    const char* name;
    // Where the way goes, from the marker's middle and the point in the popup facing it.
    std::function<std::vector<TPoint>(TPoint marker, TPoint popup)> way;
    int pauseMs; // after the way
    bool stays;
    friend void PrintTo(const WayRow& row, std::ostream* out) { *out << row.name; }
};

// Points a few pixels apart from one point to another, the last one included.
std::vector<TPoint> Line(TPoint from, TPoint to)
{
    const int steps = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) / 8 + 1;
    std::vector<TPoint> points;
    for (int i = 1; i <= steps; ++i)
        points.push_back(
            {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    return points;
}

// A marker whose popup opens 200 pixels to its right, as the connection marker's does.
class WayToThePopup : public MarkerWorld, public ::testing::WithParamInterface<WayRow>
{
protected:
    void SetUp() override
    {
        MoveMouse(1270, 1010);
        marker
            = AddMarker("&Connecting", Bounds(59, 0, 68, 23), AddPanel(Bounds(408, 72, 385, 97)));
        Start();
        Wait(200);
    }
    // Moves the real pointer along the points, one every 30 ms, while the program runs on.
    static void MoveAlong(const std::vector<TPoint>& points)
    {
        QStringList arguments;
        for (const TPoint& point : points)
            arguments << "mousemove" << QString::number(point.X) << QString::number(point.Y)
                      << "sleep"
                      << "0.03";
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(xdotool.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000));
    }

    TBoardHighlight* marker = nullptr;
};
} // namespace

// Leaving the marker closes its popup, except while the pointer heads for the popup.
TEST_P(WayToThePopup, KeepsThePopupOnlyWhileThePointerHeadsForIt)
{
    const TPoint middle = marker->ClientToScreen({34, 11});
    MoveMouse(middle.X, middle.Y);
    ASSERT_TRUE(WaitFor([&] { return Shown(marker); }));
    const TRect popup = marker->Popup()->BoundsRect();
    ASSERT_GT(popup.Left - (middle.X + 34), 150) << "the popup opens well beside the marker";
    const TPoint facing {popup.Left + 30, std::clamp(middle.Y, popup.Top + 30, popup.Bottom - 30)};
    MoveAlong(GetParam().way(middle, facing));
    Wait(GetParam().pauseMs + 150);
    if (GetParam().stays) {
        Wait(500);
        EXPECT_TRUE(Shown(marker));
        EXPECT_TRUE(marker->Popup()->CloseOnLeave()) << "kept while the pointer is in it";
    } else {
        EXPECT_FALSE(Shown(marker)) << "closed by the time the pointer stops";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WayToThePopup,
    ::testing::Values(WayRow {"Straight", [](TPoint m, TPoint p) { return Line(m, p); }, 0, true},
        WayRow {"Away",
            [](TPoint m, TPoint) {
                return Line(m, {m.X - 150, m.Y});
            },
            0, false},
        WayRow {"Sideways",
            [](TPoint m, TPoint) {
                return Line(m, {m.X, m.Y + 150});
            },
            0, false},
        // Ever closer to the popup, but out of the way to it: closed as soon as it is out.
        WayRow {"DownAndAcross",
            [](TPoint m, TPoint) {
                return Line(m, {m.X + 120, m.Y + 120});
            },
            0, false},
        WayRow {"PausingHalfway",
            [](TPoint m, TPoint p) {
                return Line(m, {(m.X + p.X) / 2, (m.Y + p.Y) / 2});
            },
            800, false}),
    [](const auto& info) { return std::string(info.param.name); });
