/*
 * Tests how a windowed control manages its children: their order (windowless before windowed), hit
 * testing, the paint pass, clicks on windowless children, anchoring, top alignment, parent font
 * and repainting on a colour change. The fixture gives a form holding a 200 by 100 panel with no
 * outer bevel at its corner, and most tests add children to that panel. SendMouse delivers a
 * left-button mouse event straight to a control's client view, in that view's coordinates.
 */
#include "support/VclTesting.h"
#include "vcl/Application.h"
#include "vcl/CustomPanel.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/PaintBox.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using VclTesting::PixelAt;
using VclTesting::Render;

namespace {
struct FormFixture : ::testing::Test
{
    // form is declared before panel, so it exists when panel's initializer passes it as owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panel = new TPanel(form.get());
    FormFixture()
    {
        panel->SetParent(form.get());
        panel->SetBevelOuter(bvNone);
        panel->SetBounds(0, 0, 200, 100);
    }
};

TPaintBox* AddPaintBox(TWinControl* parent, TRect bounds)
{
    auto* box = new TPaintBox(parent);
    box->SetParent(parent);
    box->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return box;
}

void SendMouse(TWinControl* control, QEvent::Type type, QPoint at)
{
    // A release reports no button held; press and double-click report the left button.
    QMouseEvent event(type, at, control->ClientView()->mapToGlobal(at), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control->ClientView(), &event);
}
} // namespace

using Children = FormFixture;

TEST_F(Children, WindowlessComeFirstThenWindowedEachInTheirOrder)
{
    auto* a = AddPaintBox(panel, Bounds(0, 0, 10, 10));
    auto* inner = new TPanel(form.get());
    inner->SetParent(panel);
    auto* b = AddPaintBox(panel, Bounds(0, 0, 10, 10));
    ASSERT_EQ(panel->ControlCount(), 3);
    EXPECT_EQ(panel->Controls(0), a);
    EXPECT_EQ(panel->Controls(1), b);
    // inner was added between a and b, yet it comes after both because windowless children precede
    // windowed ones.
    EXPECT_EQ(panel->Controls(2), inner);
    // BringToFront moves a to the end of the windowless group, still before inner.
    a->BringToFront();
    EXPECT_EQ(panel->Controls(0), b);
    EXPECT_EQ(panel->Controls(1), a);
}

TEST_F(Children, ControlAtPosFindsTheTopmostWindowedAboveWindowless)
{
    auto* under = AddPaintBox(panel, Bounds(0, 0, 50, 50));
    auto* over = AddPaintBox(panel, Bounds(20, 20, 50, 50));
    auto* windowed = new TPanel(form.get());
    windowed->SetParent(panel);
    windowed->SetBounds(40, 40, 50, 50);
    over->SetEnabled(false);
    // 10, 10 hits only under. At 30, 30, over covers under: disabled over is found only when the
    // second argument is true. At 45, 45 all three overlap and the windowed panel wins. 150, 90
    // hits no child.
    EXPECT_EQ(panel->ControlAtPos({10, 10}, true), under);
    EXPECT_EQ(panel->ControlAtPos({30, 30}, true), over);
    EXPECT_EQ(panel->ControlAtPos({30, 30}, false), under);
    EXPECT_EQ(panel->ControlAtPos({45, 45}, true), windowed);
    EXPECT_EQ(panel->ControlAtPos({150, 90}, true), nullptr);
}

TEST_F(Children, PaintPassGivesEachChildTheParentsPixelsAndEarlierSiblings)
{
    panel->SetColor(clRed);
    auto* first = AddPaintBox(panel, Bounds(10, 10, 20, 20));
    auto* second = AddPaintBox(panel, Bounds(20, 20, 20, 20));
    TColor seenByFirst = 0, seenBySecond = 0;
    first->OnPaint = [&](TObject*) {
        seenByFirst = first->Canvas().Pixel(0, 0);
        first->Canvas().Brush().SetColor(clBlue);
        first->Canvas().FillRect(Rect(-50, -50, 500, 500)); // clipped to the control
    };
    second->OnPaint = [&](TObject*) { seenBySecond = second->Canvas().Pixel(0, 0); };
    const QImage pixels = Render(panel);
    EXPECT_EQ(seenByFirst, clRed);
    // second covers 20..40, so its pixel 0, 0 is panel point 20, 20, which first already painted
    // blue.
    EXPECT_EQ(seenBySecond, clBlue);
    EXPECT_EQ(PixelAt(pixels, 9, 9), clRed);
    EXPECT_EQ(PixelAt(pixels, 10, 10), clBlue);
    EXPECT_EQ(PixelAt(pixels, 29, 29), clBlue);
    // 30, 30 lies outside first (10..30), and second only reads, so the panel's red shows there.
    EXPECT_EQ(PixelAt(pixels, 30, 30), clRed) << "a windowless child paints only inside itself";
}

using Clicks = FormFixture;

TEST_F(Clicks, PressAndReleaseInsideTheSameWindowlessControlIsOneClick)
{
    auto* box = AddPaintBox(panel, Bounds(10, 10, 20, 20));
    auto* disabled = AddPaintBox(panel, Bounds(100, 10, 20, 20));
    disabled->SetEnabled(false);
    int boxClicks = 0, panelClicks = 0, disabledClicks = 0;
    box->OnClick = [&](TObject* sender) { boxClicks += sender == box; };
    panel->OnClick = [&](TObject* sender) { panelClicks += sender == panel; };
    disabled->OnClick = [&](TObject*) { ++disabledClicks; };

    // Coordinates are the panel's; 29, 29 is the box's last pixel, so the release still lands
    // inside it.
    SendMouse(panel, QEvent::MouseButtonPress, {15, 15});
    SendMouse(panel, QEvent::MouseButtonRelease, {29, 29});
    EXPECT_EQ(boxClicks, 1);

    SendMouse(panel, QEvent::MouseButtonPress, {15, 15});
    SendMouse(panel, QEvent::MouseButtonRelease, {60, 60});
    EXPECT_EQ(boxClicks, 1) << "released outside: no click";

    // A double-click event followed by a release adds no click.
    SendMouse(panel, QEvent::MouseButtonDblClick, {15, 15});
    SendMouse(panel, QEvent::MouseButtonRelease, {15, 15});
    EXPECT_EQ(boxClicks, 1) << "the second press of a double-click is no click";

    SendMouse(panel, QEvent::MouseButtonPress, {105, 15});
    SendMouse(panel, QEvent::MouseButtonRelease, {105, 15});
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(panelClicks, 1) << "a disabled control passes the press to its parent";
}

namespace {
struct AnchorRow
{
    TAnchors anchors;
    TRect after; // child bounds once the parent went from 200 x 100 to 300 x 150
};
// Lets gtest show a row by its anchors in test names and failures.
void PrintTo(const AnchorRow& row, std::ostream* out)
{
    *out << "anchors " << row.anchors;
}
} // namespace

class Anchors : public FormFixture, public ::testing::WithParamInterface<AnchorRow>
{
};

TEST_P(Anchors, ChildFollowsTheParentsClientSizeAndReturnsWithoutDrift)
{
    auto* child = AddPaintBox(panel, Bounds(10, 10, 50, 20));
    child->SetAnchors(GetParam().anchors);
    // The parent grows by 100 in width and by 50 in height.
    panel->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(child->BoundsRect(), GetParam().after);
    // A size in between, then back to the start: the child must return to its exact first bounds
    // with no rounding drift.
    panel->SetBounds(0, 0, 257, 131);
    panel->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(child->BoundsRect(), Bounds(10, 10, 50, 20));
}

// akRight and akBottom move the child by the growth, to 110, 60. All four sides stretch it to 150
// by 70. With akBottom alone the top moves by 50 to 60 and the height stays 20.
INSTANTIATE_TEST_SUITE_P(Table, Anchors,
    ::testing::Values(AnchorRow {akLeft | akTop, Bounds(10, 10, 50, 20)},
        AnchorRow {akRight | akBottom, Bounds(110, 60, 50, 20)},
        AnchorRow {akLeft | akTop | akRight | akBottom, Bounds(10, 10, 150, 70)},
        // neither side: the centre keeps its proportion (35 of 200 -> 52.5 of 300)
        AnchorRow {akBottom, Bounds(28, 60, 50, 20)}));

TEST_F(Children, TopAlignedControlSpansTheClientWidth)
{
    auto* label = new TLabel(form.get());
    label->SetParent(panel);
    label->SetCaption(QStringLiteral("Header"));
    label->SetAlign(alTop);
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Top(), 0);
    EXPECT_EQ(label->Width(), 200);
    // Widening the panel widens the label with it.
    panel->SetBounds(0, 0, 320, 100);
    EXPECT_EQ(label->Width(), 320);
    EXPECT_GT(label->Height(), 0);
    // Moved or resized by its own bounds, it goes back to the top, as wide as the panel, and
    // only its height is kept.
    label->SetBounds(40, 30, 50, 25);
    EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 320, 25));
}

// A control follows its parent's font until it is given its own, and again when asked to.
TEST_F(Children, AControlFollowsItsParentsFontUntilGivenItsOwn)
{
    auto* label = new TLabel(form.get());
    label->SetParent(panel);
    // The label has not been given its own font, so it follows the panel's size.
    panel->Font().SetSize(14);
    EXPECT_EQ(label->Font().Size(), 14);
    // Setting the label's own font clears ParentFont, so the panel's later 16 does not reach it.
    label->Font().SetSize(9);
    EXPECT_FALSE(label->ParentFont());
    panel->Font().SetSize(16);
    EXPECT_EQ(label->Font().Size(), 9);
    // Turning ParentFont back on takes the panel's current size, 16.
    label->SetParentFont(true);
    EXPECT_EQ(label->Font().Size(), 16);
}

// A new colour shows at once: the control is painted again.
TEST_F(Children, AColourChangeRepaintsTheControl)
{
    // Shown first so the box is actually painted.
    form->Show();
    TPaintBox* box = AddPaintBox(panel, Bounds(5, 5, 20, 20));
    int paints = 0;
    box->OnPaint = [&](TObject*) { ++paints; };
    QCoreApplication::processEvents();
    // Pending paints are processed and the count zeroed, so only a repaint caused by SetColor
    // counts.
    paints = 0;
    box->SetColor(clRed);
    QCoreApplication::processEvents();
    EXPECT_GT(paints, 0);
}
