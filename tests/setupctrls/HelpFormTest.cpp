/*
 * Checks the help window of the settings utility: the scale it takes from the screen size, the
 * client size and control layout that follow from that scale, the fixed properties of its heading,
 * read-only text box and start button, and what pressing start does. The scale tests run over a
 * table of screens. The start tests run over three ways of pressing start; Enter and Escape reach
 * the button because it is both Default and Cancel. Pressing start hides the window and sends
 * WM_STARTTOUR to the first board image among the main form's children, skipping other controls.
 */
#include "setupctrls/HelpForm.h"
#include "SupporterHost.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/SetupTexts.h"
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/CustomPanel.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

using SupporterTesting::SupporterHost;

namespace {

// Built once and shared by every test; the text box's first block shows the first two strings
// joined into the heading "VARDO ZX-4410 Series Settings Program".
const QByteArray Document
    = HelpDocument({QStringLiteral("VARDO"), QStringLiteral("ZX-4410"), true, false, false});

// One screen: its size, the scale expected from it and the client size expected at that scale. In
// the rows the scale equals width / 800, never below 1.0.
struct ScaleRow
{
    // Also used as the test name by the instantiation's name generator.
    const char* Screen;
    int ScreenWidth, ScreenHeight;
    double Scale;
    int ClientWidth, ClientHeight;
};

class HelpWindowScale : public ::testing::TestWithParam<ScaleRow>
{
};

} // namespace

TEST_P(HelpWindowScale, FollowsTheScreenSize)
{
    const ScaleRow& row = GetParam();
    EXPECT_DOUBLE_EQ(ScreenScale(row.ScreenWidth, row.ScreenHeight), row.Scale);
}

// The text box follows the window on all four sides; the button keeps 8 pixels below it and
// stays horizontally centred.
TEST_P(HelpWindowScale, SizesTheClientAreaAndMovesTheControlsWithIt)
{
    const ScaleRow& row = GetParam();
    THelpForm help(nullptr, Document, ScreenScale(row.ScreenWidth, row.ScreenHeight));
    // The client size is 305 x 138 times the scale, rounded with halves to even. For example, at
    // 1.25 the width is 381.25, which rounds to 381, and the height is 172.5, which goes to 172.
    // At 1.28 the width is 390.4 and the height 176.64, giving 390 x 177.
    EXPECT_EQ(help.ClientWidth(), row.ClientWidth);
    EXPECT_EQ(help.ClientHeight(), row.ClientHeight);
    // At scale 1.0 this is (0, 24, 305, 97): the text box starts 24 pixels down and stops 41 above
    // the bottom.
    EXPECT_EQ(help.HelpRich()->BoundsRect(), Rect(0, 24, row.ClientWidth, row.ClientHeight - 41));
    const TButton* start = help.StartButton();
    EXPECT_EQ(start->Top() + start->Height(), row.ClientHeight - 8);
    // The button keeps its width of 173 at every scale.
    EXPECT_EQ(start->Width(), 173);
    // The allowance of 0.5 covers an odd margin. For example, at 390 wide the margin is 217 and
    // the exact left edge is 108.5, so either neighbouring pixel passes.
    EXPECT_NEAR(start->Left(), (row.ClientWidth - 173) / 2.0, 0.5);
    EXPECT_EQ(help.HelpLabel()->BoundsRect().Width(), row.ClientWidth);
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpWindowScale,
    ::testing::Values(ScaleRow {"Vga640x480", 640, 480, 1.0, 305, 138},
        ScaleRow {"Svga800x600", 800, 600, 1.0, 305, 138},
        ScaleRow {"HalfToEven1000x600", 1000, 600, 1.25, 381, 172},
        ScaleRow {"Xga1024x768", 1024, 768, 1.28, 390, 177},
        ScaleRow {"Sxga1280x1024", 1280, 1024, 1.6, 488, 221},
        ScaleRow {"Wide1920x1080", 1920, 1080, 2.4, 732, 331}),
    [](const auto& info) { return std::string(info.param.Screen); });

TEST(HelpWindow, HoldsItsHeadingTextBoxAndStartButton)
{
    THelpForm help(nullptr, Document, 1.0);
    EXPECT_EQ(help.Name(), QStringLiteral("HelpForm"));
    EXPECT_EQ(help.Caption(), QStringLiteral("Instructions for Settings utility"));
    EXPECT_EQ(help.FormStyle(), fsStayOnTop);
    EXPECT_EQ(help.Position(), poMainFormCenter);
    EXPECT_FALSE(help.Visible());

    const TLabel* label = help.HelpLabel();
    EXPECT_EQ(label->Name(), QStringLiteral("HelpLabel"));
    EXPECT_EQ(label->Caption(), QStringLiteral("How to use this program"));
    EXPECT_EQ(label->Align(), alTop);
    EXPECT_EQ(label->Alignment(), taCenter);
    EXPECT_EQ(label->Font().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(label->Font().Size(), 12);
    EXPECT_EQ(label->Font().Style(), fsBold);

    const TRichEdit* rich = help.HelpRich();
    EXPECT_EQ(rich->Name(), QStringLiteral("HelpRich"));
    EXPECT_TRUE(rich->ReadOnly());
    // The text box background, given as a 0xRRGGBB value.
    EXPECT_EQ(rich->Color(), 0xDDDDDDu);
    EXPECT_EQ(rich->Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(rich->Anchors(), akLeft | akTop | akRight | akBottom);
    EXPECT_EQ(rich->Editor()->document()->firstBlock().text(),
        QStringLiteral("VARDO ZX-4410 Series Settings Program"));

    const TButton* start = help.StartButton();
    EXPECT_EQ(start->Name(), QStringLiteral("StartButton"));
    EXPECT_EQ(start->Caption(), QStringLiteral("Start"));
    // Default together with Cancel makes both Enter and Escape click this button, which the
    // StartingTheTour tests rely on.
    EXPECT_TRUE(start->Default());
    EXPECT_TRUE(start->Cancel());
    EXPECT_EQ(start->TabOrder(), 0);
    EXPECT_EQ(start->Anchors(), static_cast<TAnchors>(akBottom));
    // At scale 1.0 the button is centred, with (305 - 173) / 2 = 66, and its bottom at 105 + 25 =
    // 130 = 138 - 8.
    EXPECT_EQ(start->BoundsRect(), Bounds(66, 105, 173, 25));
}

namespace {

// A board image that counts the tours it was asked to start.
class TourCountingBoard : public TBoardImage
{
    VCL_CLASS(TourCountingBoard, TBoardImage)
public:
    using TBoardImage::TBoardImage;
    void WndProc(TMessage& message) override
    {
        // Counts only a WM_STARTTOUR carrying zero parameters, then passes every message on so the
        // board image keeps its own handling.
        if (message.Msg == WM_STARTTOUR && message.WParam == 0 && message.LParam == 0)
            ++tours;
        TBoardImage::WndProc(message);
    }
    int tours = 0;
};

enum class Press { StartButton, Enter, Escape };

// Each test builds controls on the host's main form and presses start in the way the parameter
// names.
class StartingTheTour : public SupporterHost, public ::testing::WithParamInterface<Press>
{
protected:
    template<class T> T* AddChild()
    {
        // Owned and parented by main, so each child takes the next place in main's child order,
        // which is the order in which the first board image is looked for.
        auto* control = new T(&main);
        control->SetParent(&main);
        return control;
    }

    void PressStart()
    {
        switch (GetParam()) {
        case Press::StartButton:
            help->StartButton()->Click();
            break;
        case Press::Enter:
            // The key goes to the help window's view, where the default or cancel button picks it
            // up.
            QTest::keyClick(help->View(), Qt::Key_Return);
            break;
        case Press::Escape:
            QTest::keyClick(help->View(), Qt::Key_Escape);
            break;
        }
    }

    // Created with main as its owner before any child is added, at scale 1.0, and hidden until a
    // test calls Show.
    THelpForm* help = new THelpForm(&main, Document, 1.0);
};

} // namespace

TEST_P(StartingTheTour, HidesTheWindowAndStartsTheTourOnceAtTheFirstBoardImage)
{
    AddChild<TCustomPanel>(); // no board image: passed over
    auto* first = AddChild<TourCountingBoard>();
    auto* second = AddChild<TourCountingBoard>();
    // Shown first, so Visible being false afterwards proves that pressing start hid it.
    help->Show();
    PressStart();
    EXPECT_FALSE(help->Visible());
    EXPECT_EQ(first->tours, 1);
    // Only the first board image gets the tour; the search stops there.
    EXPECT_EQ(second->tours, 0);
}

TEST_P(StartingTheTour, StartsTheTourAtABoardImageThatIsTheFirstControl)
{
    auto* board = AddChild<TourCountingBoard>();
    AddChild<TCustomPanel>();
    help->Show();
    PressStart();
    EXPECT_EQ(board->tours, 1);
}

// With no board image, pressing start still hides the window and sends nothing.
TEST_P(StartingTheTour, OnlyHidesTheWindowWithoutABoardImage)
{
    AddChild<TCustomPanel>();
    help->Show();
    PressStart();
    EXPECT_FALSE(help->Visible());
}

INSTANTIATE_TEST_SUITE_P(Ways, StartingTheTour,
    ::testing::Values(Press::StartButton, Press::Enter, Press::Escape), [](const auto& info) {
        // Escape falls under default so every branch returns a name.
        switch (info.param) {
        case Press::StartButton:
            return "StartButton";
        case Press::Enter:
            return "Enter";
        default:
            return "Escape";
        }
    });
