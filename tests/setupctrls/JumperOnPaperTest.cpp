// Jumpers drawn through a painter, as on a printed sheet: the same picture as on the screen,
// turned as geometry, and the control left as it was.
#include "JumperTesting.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/VclTesting.h"
#include <QPainter>
#include <gtest/gtest.h>

using namespace JumperTesting;
using VclTesting::RenderControl;

namespace {

constexpr int kScale = 4; // device pixels per canvas pixel

// The control painted through a painter at kScale, a little way into the page, read back one
// pixel per canvas pixel from the middle of each kScale x kScale square.
QImage OnPaper(TJumper* jumper)
{
    const QPoint at(2, 3);
    QImage device(
        (jumper->Width() + 4) * kScale, (jumper->Height() + 4) * kScale, QImage::Format_RGB32);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        painter.scale(kScale, kScale);
        TCanvas surface;
        surface.Bind(&painter);
        jumper->PaintOn(surface, {at.x(), at.y()});
    }
    QImage sampled(jumper->Width(), jumper->Height(), QImage::Format_RGB32);
    for (int y = 0; y < sampled.height(); ++y)
        for (int x = 0; x < sampled.width(); ++x)
            sampled.setPixel(x, y,
                device.pixel(
                    (at.x() + x) * kScale + kScale / 2, (at.y() + y) * kScale + kScale / 2));
    return sampled;
}

// What an upright three-pin 43 x 18 or two-pin 33 x 17 jumper shows.
Scene ThreePinScene(TJumperState state)
{
    Scene scene;
    scene.w = 43;
    scene.h = 18;
    scene.base = Layer {Rect(1, 1, 42, 17), clBlack, clGray};
    if (state == jsLeft)
        scene.cap = Layer {Rect(0, 0, 27, 18), clBlack, clMaroon};
    else if (state == jsRight)
        scene.cap = Layer {Rect(15, 0, 43, 18), clBlack, clMaroon};
    scene.pins = {Rect(7, 6, 13, 12), Rect(18, 6, 24, 12), Rect(30, 6, 36, 12)};
    return scene;
}

Scene TwoPinScene(bool closed)
{
    Scene scene;
    scene.w = 33;
    scene.h = 17;
    if (closed)
        scene.cap = Layer {Rect(0, 0, 33, 17), clBlack, clMaroon};
    else
        scene.base = Layer {Rect(1, 1, 32, 16), clBlack, clGray};
    scene.pins = {Rect(7, 5, 13, 11), Rect(20, 5, 26, 11)};
    return scene;
}

// Turned to orientation; the size exchange that a turn across the pairs brings is done first.
void Turn(TJumper* jumper, TOrientationType orientation, int w, int h)
{
    jumper->SetOrientation(orientation);
    RenderControl(jumper);
    const bool vertical = orientation == otLeft || orientation == otRight;
    jumper->SetBounds(jumper->Left(), jumper->Top(), vertical ? h : w, vertical ? w : h);
}

} // namespace

TEST(JumperOnPaper, DrawsTheScreensPictureInEveryOrientationAndState)
{
    auto stage = MakeStage();
    auto* three = Place<TThreeJumper>(stage.get());
    auto* two = Place<TTwoJumper>(stage.get());
    two->SetLeft(60);
    for (const TOrientationType orientation : {otUp, otDown, otLeft, otRight}) {
        Turn(three, orientation, 43, 18);
        Turn(two, orientation, 33, 17);
        for (const TJumperState state : {jsOpen, jsLeft, jsRight}) {
            SCOPED_TRACE(
                "orientation " + std::to_string(orientation) + " state " + std::to_string(state));
            three->SetJumperState(state);
            two->SetClosed(state != jsOpen);
            ExpectScene(OnPaper(three), ThreePinScene(state), orientation);
            ExpectScene(OnPaper(two), TwoPinScene(state != jsOpen), orientation);
        }
    }
}

TEST(JumperOnPaper, LeavesTheSizeExchangeAndThePaintedMarkToTheScreen)
{
    auto stage = MakeStage();
    auto* painted = Place<TThreeJumper>(stage.get());
    RenderControl(painted);
    painted->SetOrientation(otLeft); // the next paint on the screen exchanges the size
    OnPaper(painted);
    EXPECT_EQ(painted->Width(), 43);
    EXPECT_EQ(painted->Height(), 18);
    RenderControl(painted);
    EXPECT_EQ(painted->Width(), 18) << "the screen's paint still exchanges the size";
    EXPECT_EQ(painted->Height(), 43);

    auto* fresh = Place<TThreeJumper>(stage.get());
    OnPaper(fresh);
    fresh->SetOrientation(otLeft);
    RenderControl(fresh);
    EXPECT_EQ(fresh->Width(), 43) << "its first paint on the screen keeps the stored size";
    EXPECT_EQ(fresh->Height(), 18);
}
