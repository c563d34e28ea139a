// Each monitor's work area is its own: the monitor less the panels along its edges, whether the
// window manager names the work areas (metacity) or only the panels' struts tell (openbox), and
// a window kept in it stands whole on that monitor.
#include "support/WindowManagerProcess.h"
#include "support/XTesting.h"
#include "vcl/desktop/Desk.h"
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <optional>

using namespace XTesting;

namespace {
QRect RectOf(const WindowGeometry& geometry)
{
    return {geometry.x, geometry.y, geometry.width, geometry.height};
}

struct ManagerRow
{
    const char* manager; // empty: none
};

void PrintTo(const ManagerRow& row, std::ostream* out)
{
    *out << (*row.manager ? row.manager : "none");
}

class WorkAreas : public ::testing::TestWithParam<ManagerRow>
{
protected:
    void SetUp() override
    {
        monitors = Monitors();
        ASSERT_EQ(monitors.size(), 2u);
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "Qt sees the monitors as screens";
        if (*GetParam().manager) {
            manager.emplace(QString::fromLatin1(GetParam().manager));
            ASSERT_TRUE(manager->Start());
        }
    }
    QPoint CentreOf(int monitor) const { return RectOf(monitors[monitor].geometry).center(); }

    std::vector<Monitor> monitors;
    std::optional<WindowManagerProcess> manager;
};
} // namespace

TEST_P(WorkAreas, EachMonitorsWorkAreaIsItLessItsOwnPanels)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Desk::WorkAreaAt(CentreOf(i)), RectOf(monitors[i].geometry)) << "no panel";
    EXPECT_EQ(Desk::MonitorAt(CentreOf(1)), RectOf(monitors[1].geometry));
    if (!manager)
        return; // no window manager keeps a strut free
    const Dock dock(monitors[1].geometry, Dock::Edge::Top, 40);
    EXPECT_EQ(Desk::WorkAreaAt(CentreOf(1)), RectOf(dock.WorkArea()));
    EXPECT_EQ(Desk::WorkAreaAt(CentreOf(0)), RectOf(monitors[0].geometry))
        << "the other monitor keeps all of its area";
    EXPECT_EQ(Desk::PrimaryWorkArea(), RectOf(monitors[0].geometry));
    const QRect kept
        = Desk::KeepInside({CentreOf(1).x(), -100, 300, 200}, Desk::WorkAreaAt(CentreOf(1)));
    EXPECT_EQ(kept.top(), dock.WorkArea().y);
}

// Beside the monitors, a point belongs to the nearest one.
TEST_P(WorkAreas, APointOffEveryMonitorBelongsToTheNearest)
{
    const WindowGeometry& second = monitors[1].geometry;
    EXPECT_EQ(Desk::MonitorAt({second.x + second.width + 500, second.y + 10}), RectOf(second));
}

INSTANTIATE_TEST_SUITE_P(Managers, WorkAreas,
    ::testing::Values(ManagerRow {""}, ManagerRow {"openbox"}, ManagerRow {"metacity"}),
    [](const auto& info) {
        return std::string(*info.param.manager ? info.param.manager : "none");
    });
