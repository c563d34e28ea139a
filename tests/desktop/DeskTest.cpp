// On a desk of two monitors, under each window manager, wherever the main window goes (maximised on
// either monitor, restored on either, across the boundary between them, into a corner), a popup
// opens beside its marker: at the offset from the photograph that it has while the main window is
// maximised on the primary monitor, unless that would put part of it past the work area of the
// marker's monitor, which then holds it whole. A popup the user moved stays where it was left;
// none asks for a button on the task bar.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>

using namespace XTesting;

namespace {
// Where the test puts the main window.
struct Placement
{
    const char* name;
    int monitor; // in the server's order, the primary first; -1: across the boundary
    bool maximised;
    // Restored: the frame's left and top, from the monitor's left and top edge (0) to against
    // its far edge (1), in shares of the room the frame has there; beyond those it sticks out.
    double across = 0;
    double down = 0;
};

void PrintTo(const Placement& row, std::ostream* out)
{
    *out << row.name;
}

const Placement MaximisedOnThePrimary {"maximised on the primary", 0, true};

bool Inside(const WindowGeometry& inner, const WindowGeometry& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y
        && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

// The frame moved into the area as little as it takes, each direction on its own: from past the
// left (top) edge to it, else from past the right (bottom) edge to end there.
WindowGeometry KeptIn(WindowGeometry frame, const WindowGeometry& area)
{
    auto keep = [](int& start, int length, int areaStart, int areaLength) {
        if (start < areaStart)
            start = areaStart;
        else if (start + length > areaStart + areaLength)
            start = areaStart + areaLength - length;
    };
    keep(frame.x, frame.width, area.x, area.width);
    keep(frame.y, frame.height, area.y, area.height);
    return frame;
}

class Desk : public DesktopTesting::MainWindowOnDesktop
{
protected:
    void SetUp() override
    {
        MainWindowOnDesktop::SetUp();
        monitors = Monitors();
        ASSERT_GE(monitors.size(), 2u);
        ASSERT_TRUE(monitors[0].primary);
        markers = {form->EnableHighlight, form->ConnectHighlight};
    }

    static TPoint CentreOf(const TControl* control)
    {
        return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    }

    TPoint Photograph() const { return form->BoardImage1->ClientToScreen({0, 0}); }

    const Monitor* MonitorAt(TPoint point) const
    {
        for (const Monitor& monitor : monitors) {
            const WindowGeometry& m = monitor.geometry;
            if (point.X >= m.x && point.X < m.x + m.width && point.Y >= m.y
                && point.Y < m.y + m.height)
                return &monitor;
        }
        return nullptr;
    }

    // The work area of the monitor that shows the point: the monitor less the dock, if any.
    WindowGeometry WorkAreaAt(TPoint point) const
    {
        const Monitor* monitor = MonitorAt(point);
        if (!monitor) {
            ADD_FAILURE() << "no monitor shows " << point.X << ", " << point.Y;
            return {};
        }
        return dock && Inside(dock->Strip(), monitor->geometry) ? dock->WorkArea()
                                                                : monitor->geometry;
    }

    // A place on the photograph, on a monitor, where neither marker nor popup is.
    TPoint Aside() const
    {
        for (const TPoint spot : {TPoint {20, 380}, TPoint {580, 380}, TPoint {20, 20}}) {
            const TPoint point = form->BoardImage1->ClientToScreen(spot);
            if (MonitorAt(point))
                return point;
        }
        ADD_FAILURE() << "no corner of the photograph is on a monitor";
        return {};
    }

    // Points at the marker with the real pointer until its popup opens; returns the popup's
    // frame once it stands still, and closes it again.
    WindowGeometry OpenAndClose(TBoardHighlight* marker)
    {
        const TPoint centre = CentreOf(marker);
        MoveMouse(centre.X, centre.Y);
        EXPECT_TRUE(WaitFor([&] { return marker->Popup() && marker->Popup()->Visible(); }))
            << marker->Name().toStdString();
        TPopupForm* popup = marker->Popup();
        if (!popup)
            return {};
        const WindowGeometry frame = SettledFrameOf(WindowOf(popup));
        EXPECT_EQ(BoundsOf(popup), frame) << "the form's bounds are its frame";
        EXPECT_TRUE(AtomsOf(WindowOf(popup), "_NET_WM_STATE")
                        .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")))
            << "the popup asks for a button on the task bar";
        popup->Close();
        const TPoint aside = Aside();
        MoveMouse(aside.X, aside.Y);
        EXPECT_TRUE(WaitFor([&] { return !popup->Visible() && !marker->Hovered(); }));
        return frame;
    }

    // Puts the main window there as a person does with the window manager: restores it, drags
    // it by its caption, and maximises it where it is.
    void PutMainWindow(const Placement& where)
    {
        const QString id = WindowOf(form);
        const auto maximised = [&id] {
            return AtomsOf(id, "_NET_WM_STATE")
                .contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
        };
        SetMaximised(id, false);
        ASSERT_TRUE(WaitFor([&] { return !maximised(); }));
        const WindowGeometry frame = SettledFrameOf(id);
        const QMargins extents = FrameExtentsOf(id);
        const WindowGeometry target = Target(where, frame);
        Xdotool({"windowmove", id, QString::number(target.x + extents.left()),
            QString::number(target.y + extents.top())});
        if (where.maximised)
            SetMaximised(id, true);
        ASSERT_TRUE(WaitFor([&] {
            const WindowGeometry now = FrameOf(id);
            const bool atTarget = now.x == target.x && now.y == target.y;
            // Held, it has moved, or stands where the place held it before.
            const bool held = now.x != frame.x || now.y != frame.y
                || (heldAt.contains(where.name) && now == heldAt.at(where.name));
            return maximised() == where.maximised
                && (where.maximised || (PlacesAsAsked() ? atTarget : held));
        })) << "the main window did not get "
            << where.name;
        const WindowGeometry settled = SettledFrameOf(id);
        ASSERT_TRUE(WaitFor([&] { return BoundsOf(form) == settled; }))
            << "the form's bounds are not its frame";
        heldAt[where.name] = settled;
        Wait(200); // its repaint
    }

    // openbox and xfwm4 put a window where its program asks; metacity, KWin and mutter move it
    // but hold it inside a monitor, so that under them a row checks the popups wherever the main
    // window was held.
    static bool PlacesAsAsked()
    {
        const QString manager = qEnvironmentVariable("ZX_TEST_WM");
        return manager == QLatin1String("openbox") || manager == QLatin1String("xfwm4");
    }

    // The restored frame's place for the row.
    WindowGeometry Target(const Placement& where, WindowGeometry frame) const
    {
        if (where.monitor < 0) {
            // Centred half way between the monitors' centres, which lies near the boundary.
            const WindowGeometry& a = monitors[0].geometry;
            const WindowGeometry& b = monitors[1].geometry;
            frame.x = (a.x + a.width / 2 + b.x + b.width / 2) / 2 - frame.width / 2;
            frame.y = (a.y + a.height / 2 + b.y + b.height / 2) / 2 - frame.height / 2;
            return frame;
        }
        const WindowGeometry& m = monitors[where.monitor].geometry;
        frame.x = m.x + static_cast<int>(std::lround(where.across * (m.width - frame.width)));
        frame.y = m.y + static_cast<int>(std::lround(where.down * (m.height - frame.height)));
        return frame;
    }

    // Where a marker's popup stood, and where it would have stood had nothing held it.
    struct PopupPlaces
    {
        TPoint marked; // the marker's centre
        WindowGeometry built; // the popup's frame, shown with the main window where it is
        WindowGeometry free; // as shown from home, moved as far as the photograph moved
    };

    // Opens each marker's popup with the main window where it stands, then with the main window
    // maximised on the primary monitor (home, where the popups have the offsets all others are
    // measured by), and leaves the main window at home.
    std::vector<PopupPlaces> PlacesHereAndFromHome()
    {
        const TPoint photograph = Photograph();
        std::vector<PopupPlaces> places;
        for (TBoardHighlight* marker : markers)
            places.push_back({CentreOf(marker), OpenAndClose(marker), {}});
        PutMainWindow(MaximisedOnThePrimary);
        const TPoint home = Photograph();
        for (std::size_t i = 0; i < markers.size(); ++i) {
            places[i].free = OpenAndClose(markers[i]);
            places[i].free.x += photograph.X - home.X;
            places[i].free.y += photograph.Y - home.Y;
        }
        return places;
    }

    std::vector<Monitor> monitors;
    std::vector<TBoardHighlight*> markers;
    std::optional<Dock> dock;
    std::map<std::string, WindowGeometry> heldAt; // where each place put the main window
};

class DeskPlacement : public Desk, public ::testing::WithParamInterface<Placement>
{
};
} // namespace

// Each popup is built with the main window at the row's place, then shown with the window
// maximised on the primary monitor (where it has the offset all others are measured by), then
// shown again back at the row's place.
TEST_P(DeskPlacement, PopupsKeepTheirOffsetFromThePhotographAndStayWhole)
{
    const Placement& row = GetParam();
    PutMainWindow(row);
    const std::vector<PopupPlaces> places = PlacesHereAndFromHome();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(markers[i]->Name().toStdString());
        const WindowGeometry area = WorkAreaAt(places[i].marked);
        EXPECT_EQ(places[i].built, KeptIn(places[i].free, area));
        EXPECT_TRUE(Inside(places[i].built, area));
    }
    PutMainWindow(row);
    for (std::size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(OpenAndClose(markers[i]), places[i].built)
            << markers[i]->Name().toStdString() << " shown again at " << row.name;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, DeskPlacement,
    ::testing::Values(Placement {"maximised on the second monitor", 1, true},
        Placement {"restored on the primary", 0, false, 0.3, 0.3},
        Placement {"restored on the second monitor", 1, false, 0.6, 0.4},
        Placement {"across the boundary", -1, false},
        Placement {"past the primary's top left corner", 0, false, -0.15, -0.2},
        Placement {"past the primary's bottom left corner", 0, false, -0.15, 1.2},
        Placement {"past the second monitor's top right corner", 1, false, 1.15, -0.2},
        Placement {"past the second monitor's bottom right corner", 1, false, 1.15, 1.2}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// A dock along an edge of the second monitor takes its strip out of that monitor's work area: a
// popup that would reach into it stands just off it.
TEST_F(Desk, APanelAlongTheSecondMonitorsOuterEdgeKeepsThePopupsOffIt)
{
    // Along the edge away from the primary, where the panel is the second monitor's alone; the
    // main window reaches past it.
    const bool above
        = monitors[1].geometry.y + monitors[1].geometry.height <= monitors[0].geometry.y;
    dock.emplace(monitors[1].geometry, above ? Dock::Edge::Top : Dock::Edge::Bottom, 48);
    PutMainWindow({"past the second monitor's outer edge", 1, false, 0.5, above ? -0.2 : 1.1});
    bool held = false;
    for (const PopupPlaces& place : PlacesHereAndFromHome()) {
        EXPECT_EQ(place.built, KeptIn(place.free, dock->WorkArea()));
        EXPECT_TRUE(Inside(place.built, dock->WorkArea()));
        held = held || place.built != place.free;
    }
    if (PlacesAsAsked()) {
        EXPECT_TRUE(held) << "no popup reached the dock; the row tests nothing";
    }
}

// Moved by the user, a popup comes back where it was left, wherever the main window goes.
TEST_F(Desk, APopupTheUserMovedComesBackWhereItWasLeft)
{
    TBoardHighlight* marker = form->EnableHighlight;
    const TPoint centre = CentreOf(marker);
    MoveMouse(centre.X, centre.Y);
    ASSERT_TRUE(WaitFor([&] { return marker->Popup() && marker->Popup()->Visible(); }));
    TPopupForm* popup = marker->Popup();
    const QString window = WindowOf(popup);
    SettledFrameOf(window); // framed by the window manager, which a person then drags
    const WindowGeometry& second = monitors[1].geometry;
    const QMargins extents = FrameExtentsOf(window);
    Xdotool({"windowmove", window, QString::number(second.x + 100 + extents.left()),
        QString::number(second.y + 120 + extents.top())});
    ASSERT_TRUE(WaitFor([&] { return popup->PlacedByUser(); }));
    const WindowGeometry left = SettledFrameOf(window);
    ASSERT_EQ(left.x, second.x + 100);
    popup->Close();
    PutMainWindow({"maximised on the second monitor", 1, true});
    EXPECT_EQ(OpenAndClose(marker), left);
}
