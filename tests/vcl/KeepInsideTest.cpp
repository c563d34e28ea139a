// A window kept inside an area moves as little as it takes, each direction on its own.
#include "vcl/desktop/Desk.h"
#include <gtest/gtest.h>

TEST(KeepInside, MovesAWindowOnlyAsFarAsItSticksOut)
{
    const QRect area(100, 50, 800, 600); // right edge at 900, bottom at 650
    struct Row
    {
        const char* name;
        QRect window;
        QPoint kept;
    } const rows[] = {
        {"inside", {300, 200, 200, 100}, {300, 200}},
        {"against every edge", {100, 50, 800, 600}, {100, 50}},
        {"past the left and top", {60, 20, 200, 100}, {100, 50}},
        {"past the right and bottom", {800, 600, 200, 100}, {700, 550}},
        {"one pixel past the right", {701, 200, 200, 100}, {700, 200}},
        {"wider than the area, from inside", {300, 200, 1000, 100}, {-100, 200}},
        {"wider than the area, from the left", {0, 200, 1000, 100}, {100, 200}},
        {"taller than the area", {300, 100, 200, 700}, {300, -50}},
    };
    for (const Row& row : rows) {
        const QRect kept = Desk::KeepInside(row.window, area);
        EXPECT_EQ(kept.topLeft(), row.kept) << row.name;
        EXPECT_EQ(kept.size(), row.window.size()) << row.name;
    }
}
