// A popup that would stand past an edge of the screen is moved so that its whole frame, caption
// and borders included, stands on the screen, against that edge.
#include "desktop/MainWindowOnDesktop.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include <gtest/gtest.h>

using namespace XTesting;

namespace {
// Against the right or the bottom edge.
constexpr int FarEdge = -1;

struct EdgeRow
{
    const char* edge;
    TPoint board; // where the photograph stands when the popup is built
    int left, top; // of the frame, as expected
};

void PrintTo(const EdgeRow& row, std::ostream* out)
{
    *out << row.edge;
}

class ScreenEdge : public DesktopTesting::MainWindowOnDesktop,
                   public ::testing::WithParamInterface<EdgeRow>
{
};
} // namespace

// The relay popup (client area 260 x 168) is placed 159 right of and 284 below the photograph.
TEST_P(ScreenEdge, KeepsThePopupsWholeFrameOnTheScreen)
{
    const EdgeRow& row = GetParam();
    form->BoardImage1->SetCenterOnForm(false);
    form->BoardImage1->SetBounds(row.board.X, row.board.Y, 600, 409);
    form->EnableHighlight->ShowPopup();
    TPopupForm* popup = form->EnableHighlight->Popup();
    ASSERT_TRUE(popup && popup->Visible());
    const QString window = WindowOf(popup);
    const WindowGeometry frame = SettledFrameOf(window);
    const QMargins extents = FrameExtentsOf(window);
    const int width = 260 + extents.left() + extents.right();
    const int height = 168 + extents.top() + extents.bottom();
    EXPECT_EQ(frame,
        (WindowGeometry {row.left == FarEdge ? 1280 - width : row.left,
            row.top == FarEdge ? 1024 - height : row.top, width, height}));
    EXPECT_EQ(BoundsOf(popup), frame) << "the form's bounds are its frame";
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenEdge,
    ::testing::Values(EdgeRow {"Left", {-400, 200}, 0, 484}, //
        EdgeRow {"Top", {300, -500}, 459, 0}, //
        EdgeRow {"Right", {1100, 200}, FarEdge, 484}, //
        EdgeRow {"Bottom", {300, 800}, 459, FarEdge}),
    [](const auto& info) { return std::string(info.param.edge); });
