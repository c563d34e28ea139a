// At a device pixel ratio of 2 the program lays out as at 1, and draws its rings, jumpers and
// diagram at the screen's resolution rather than blowing up pictures made for a ratio of 1.
#include "app/MainForm.h"
#include "setupctrls/MarkerWorld.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/XTesting.h"
#include "vcl/Screen.h"
#include <QGuiApplication>
#include <QScreen>

using namespace XTesting;

namespace {
// How many device pixel pairs (2k, 2k + 1) of a row differ within x0..x1: a picture blown up
// from the logical resolution has none.
int FinePairs(const QImage& screen, int y, int x0, int x1)
{
    int differing = 0;
    for (int x = x0 & ~1; x + 1 < x1; x += 2)
        differing += screen.pixel(x, y) != screen.pixel(x + 1, y);
    return differing;
}

// The control's pixels as its parent's last paint pass left them, in device pixels.
QImage DevicePixels(TControl* control)
{
    const QImage surface = VclTesting::Render(control->Parent());
    const qreal ratio = surface.devicePixelRatio();
    return surface.copy(QRect(QPoint(control->Left(), control->Top()) * ratio,
        QSize(control->Width(), control->Height()) * ratio));
}

// The control painted alone at one device pixel per pixel, on its parent's colour.
QImage AtRatioOne(TGraphicControl* control)
{
    QImage image(control->Width(), control->Height(), QImage::Format_RGB32);
    image.fill(ToQColor(control->Parent()->Color()));
    control->PaintIn(image,
        QRect(control->Left(), control->Top(), control->Width(), control->Height()),
        QPoint(control->Left(), control->Top()));
    return image;
}

// The longest straight run, across or down, of device pixels of a picture at ratio 2 that
// differ from the pixel they stand for in the picture at ratio 1. Finer curves differ in short
// runs; a device row or column that the first picture lacks is a long one.
int LongestStraightDifference(const QImage& one, const QImage& two)
{
    const auto differs = [&](int x, int y) { return two.pixel(x, y) != one.pixel(x / 2, y / 2); };
    int longest = 0;
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0, run = 0; x < two.width(); ++x)
            longest = std::max(longest, run = differs(x, y) ? run + 1 : 0);
    for (int x = 0; x < two.width(); ++x)
        for (int y = 0, run = 0; y < two.height(); ++y)
            longest = std::max(longest, run = differs(x, y) ? run + 1 : 0);
    return longest;
}

class HighDpi : public MarkerWorld
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        MoveMouse(1279, 1023);
    }
};
} // namespace

TEST_F(HighDpi, LaysOutInTheSameLogicalPixelsAsAtRatioOne)
{
    EXPECT_EQ(Screen->Width(), 1280);
    EXPECT_EQ(Screen->Height(), 1024);
    auto* marker = AddMarker(
        "Relay &Enabling", Bounds(106, 249, 51, 21), AddPanel(Bounds(277, 406, 260, 59)));
    Start();
    Wait(200);
    EXPECT_EQ(board->Left(), 216);
    EXPECT_EQ(board->Top(), 183);
    marker->Perform(CM_MOUSEENTER, 0);
    EXPECT_EQ(marker->Popup()->ClientWidth(), 260);
    EXPECT_EQ(marker->Popup()->ClientHeight(), 168);
    EXPECT_EQ(marker->Popup()->Left(), 375);
}

TEST_F(HighDpi, RingsAndJumpersAreDrawnAtTheScreensResolution)
{
    auto* marker = AddMarker("Spot", Bounds(100, 100, 65, 65));
    TRadioPanel* panel = AddPanel(Bounds(400, 100, 200, 60));
    panel->SetParent(board); // shown on the board, so it is on the screen
    panel->SetBounds(300, 100, 200, 60);
    panel->SetVisible(true);
    auto* jumper = new TThreeJumper(host.get());
    jumper->SetParent(panel);
    jumper->SetBounds(20, 20, 60, 20);
    jumper->SetJumperState(jsLeft);
    Start();
    Wait(300);

    EXPECT_EQ(marker->NormalLook().DevicePixelRatio(), 2.0);
    EXPECT_EQ(marker->NormalLook().Image().width(), 130) << "shaded in device pixels";
    const QImage screen = GrabScreen();
    ASSERT_EQ(screen.width(), 2560);
    const TPoint ring = marker->ClientToScreen({0, 32});
    EXPECT_GT(FinePairs(screen, ring.Y * 2, ring.X * 2, (ring.X + 65) * 2), 4)
        << "the ring's shading changes within logical pixels";
    const TPoint pins = jumper->ClientToScreen({0, 10});
    EXPECT_GT(FinePairs(screen, pins.Y * 2, pins.X * 2, (pins.X + 60) * 2), 2)
        << "the pins' edges fall between logical pixels";
}

// The program's two jumpers, in their popups on the screen, show the picture they show at a
// ratio of 1, only finer along their curves: no stray device line beside or under them.
TEST_F(HighDpi, TheProgramsJumpersAreTheirRatioOnePictureWithoutStrayLines)
{
    TMainForm form(nullptr);
    form.Show();
    VclTesting::Render(form.BoardImage1);
    for (TBoardHighlight* marker : {form.ConnectHighlight, form.EnableHighlight})
        marker->Perform(CM_MOUSEENTER, 0);
    Wait(300);
    for (TGraphicControl* jumper :
        std::initializer_list<TGraphicControl*> {form.GNDJumper, form.EnableJumper}) {
        SCOPED_TRACE(jumper->Name().toStdString());
        const QImage two = DevicePixels(jumper);
        ASSERT_EQ(two.size(), QSize(jumper->Width(), jumper->Height()) * 2);
        EXPECT_LT(LongestStraightDifference(AtRatioOne(jumper), two), 6);
    }
}
