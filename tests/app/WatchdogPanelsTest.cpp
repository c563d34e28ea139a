#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSheet.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/ProgramWindow.h"
#include "support/VclTesting.h"
#include "vcl/Bitmap.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Memo.h"
#include "vcl/Menu.h"
#include "vcl/PaintBox.h"
#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using VclTesting::PixelAt;

namespace {
QStringList FileCaptions(const TMainForm* form)
{
    QStringList captions;
    for (int i = 0; i < form->File1->Count(); ++i)
        captions << form->File1->Items(i)->Caption();
    return captions;
}

class MainWindow : public ::testing::Test
{
protected:
    MainWindow()
    {
        form->Show();
        VclTesting::Render(form->BoardImage1);
    }
    // As when the user picks an item: the list's change event follows.
    void Pick(TComboBox* box, int index)
    {
        box->Combo()->setCurrentIndex(index);
        emit box->Combo()->activated(index);
    }
    TPopupForm* OpenPopup(TBoardHighlight* marker)
    {
        marker->Perform(CM_MOUSEENTER, 0);
        return marker->Popup();
    }
    // The top row of the first dark pixels of a caption in the diagram, inside rows top..bottom.
    static int FirstInkRow(const QImage& diagram, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 120; ++x)
                if ((PixelAt(diagram, x, y) & 0xFF) < 100)
                    return y;
        return -1;
    }

    // The first and last rows of each run of dark pixels down column x that is thick enough
    // for a wire (three pixels or more; a caption's strokes are thinner).
    using Runs = std::vector<std::pair<int, int>>;
    static Runs WireRuns(const QImage& image, int x)
    {
        Runs runs;
        for (int y = 0; y < image.height(); ++y) {
            if ((PixelAt(image, x, y) & 0xFF) >= 100)
                continue;
            if (!runs.empty() && runs.back().second == y - 1)
                runs.back().second = y;
            else
                runs.push_back({y, y});
        }
        std::erase_if(runs, [](const auto& run) { return run.second - run.first < 2; });
        return runs;
    }
    // Text written in font at (0, top) on a white surface of the diagram's size.
    static QImage TextAlone(const TFont& font, int top, const String& text)
    {
        TBitmap bitmap;
        bitmap.SetSize(289, 97);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect(Rect(0, 0, 289, 97));
        canvas.Brush().SetStyle(bsClear);
        canvas.Font().Assign(font);
        canvas.TextOut(0, top, text);
        return bitmap.Image();
    }

    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(nullptr);
};
} // namespace

TEST_F(MainWindow, IsBuiltAsDefined)
{
    EXPECT_EQ(form->Caption(), QStringLiteral("Setup"));
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->BoardImage1->First(), form->ConnectHighlight);
    EXPECT_EQ(form->BoardImage1->Menu(), form->MainMenu1);
    EXPECT_TRUE(form->BoardImage1->Stretch());
    EXPECT_FALSE(form->BoardImage1->AutoSize());
    EXPECT_EQ(form->BoardImage1->Picture().Width(), 600);
    EXPECT_EQ(form->BoardImage1->Picture().Height(), 409);
    EXPECT_EQ(form->ConnectHighlight->BoundsRect(), Bounds(59, 0, 68, 23));
    EXPECT_EQ(form->ConnectHighlight->RadioPanel(), form->ConnectPanel);
    EXPECT_EQ(form->EnableHighlight->BoundsRect(), Bounds(106, 249, 51, 21));
    EXPECT_EQ(form->EnableHighlight->RadioPanel(), form->EnablePanel);
    EXPECT_FALSE(form->EnablePanel->Visible());
    EXPECT_FALSE(form->ConnectPanel->Visible());
    EXPECT_EQ(form->ConnectPanel->Lines().Count(), 8);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsRight);
    EXPECT_EQ(form->EnableBox->ItemIndex(), -1) << "no item selected at start";
    EXPECT_EQ(form->EnableBox->Items().Count(), 3);
    EXPECT_FALSE(form->GNDJumper->Enabled());
    EXPECT_FALSE(form->ConfigBox->Visible());

    QStringList bar, settings;
    TMenuItem* items = form->MainMenu1->Items();
    for (int i = 0; i < items->Count(); ++i)
        bar << items->Items(i)->Caption();
    EXPECT_EQ(bar, (QStringList {"&File", "&Settings", "&Help"}));
    for (int i = 0; i < items->Items(1)->Count(); ++i)
        settings << items->Items(1)->Items(i)->Caption();
    EXPECT_EQ(settings, (QStringList {"&Connecting The Watchdog", "Relay &Enabling"}));
    EXPECT_EQ(FileCaptions(form.get()), (QStringList {"&Print Setup Sheet...", "-", "&Exit"}));
    EXPECT_EQ(form->PrintSetupSheet1->ShortCut(), QStringLiteral("Ctrl+P"));
    EXPECT_EQ(form->SetupSheet1->BoardImage(), form->BoardImage1);
    EXPECT_EQ(form->SetupSheet1->Supporter(), form->SetSup);
}

// Where everything stands as the window is built, before anything moves it: the restored
// window, the photograph, the two topic panels (which place their popups) and their controls
// (the ON and EN labels size themselves to their text).
TEST(MainWindowDesign, PlacesEveryControlWhereItWasDesigned)
{
    const TMainForm fresh(nullptr);
    EXPECT_EQ(fresh.BoundsRect(), Bounds(181, 92, 826, 631));
    const struct
    {
        const char* name;
        TRect bounds;
    } rows[] = {
        {"BoardImage1", Bounds(118, 122, 600, 409)},
        {"ConnectHighlight", Bounds(59, 0, 68, 23)},
        {"EnableHighlight", Bounds(106, 249, 51, 21)},
        {"EnablePanel", Bounds(277, 406, 260, 59)},
        {"EnableJumper", Bounds(186, 19, 43, 18)},
        {"EnableBox", Bounds(15, 18, 130, 21)},
        {"ConnectPanel", Bounds(408, 72, 385, 97)},
        {"GNDJumper", Bounds(304, 48, 33, 17)},
        {"Label1", Bounds(296, 64, 49, 17)},
        {"ConnectPaint", Bounds(0, 0, 289, 97)},
        {"ConfigBox", Bounds(296, 16, 81, 21)},
    };
    for (const auto& row : rows) {
        const auto* control
            = dynamic_cast<const TControl*>(fresh.FindComponent(QString::fromLatin1(row.name)));
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(control->BoundsRect(), row.bounds) << row.name;
    }
    // The components without a place are found by their names too.
    for (const char* name : {"MainMenu1", "File1", "PrintSetupSheet1", "N1", "Exit2", "Help1",
             "Howtousethisprogram1", "TechnicalSupport1", "SetSup", "SetupSheet1"})
        EXPECT_NE(fresh.FindComponent(QString::fromLatin1(name)), nullptr) << name;
}

using MainWindowListingCards = AppTesting::ProgramWindow;

TEST_F(MainWindowListingCards, PutsTheSupportersEntryAtTheTopOfFileAboveThePrintEntry)
{
    form->SetSup->OnGetCardString = [](TObject*, std::int32_t) { return String(); };
    ShowAndRunFirstIdle();
    EXPECT_EQ(FileCaptions(form),
        (QStringList {"Display ZX-4410 Cards Installed", "&Print Setup Sheet...", "-", "&Exit"}));
}

TEST_F(MainWindow, TheListAndTheJumperFollowEachOtherBothWays)
{
    OpenPopup(form->EnableHighlight);
    EXPECT_EQ(form->EnableBox->ItemIndex(), 0) << "the panel took the focus";
    Pick(form->EnableBox, 1);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsOpen);
    struct Step
    {
        TJumperState state;
        int item;
    };
    for (const Step step : {Step {jsLeft, 2}, Step {jsRight, 0}, Step {jsOpen, 1}}) {
        form->EnableJumper->Click();
        EXPECT_EQ(form->EnableJumper->JumperState(), step.state);
        EXPECT_EQ(form->EnableBox->ItemIndex(), step.item);
    }
    Pick(form->EnableBox, 2);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsLeft);
    Pick(form->EnableBox, 0);
    EXPECT_EQ(form->EnableJumper->JumperState(), jsRight);
}

// Whatever the user set on the jumper, focus coming back into the panel shows it in the list
// and leaves the jumper where it is.
TEST_F(MainWindow, FocusBackIntoThePanelShowsTheJumpersChoiceInTheList)
{
    TPopupForm* popup = OpenPopup(form->EnableHighlight);
    struct Row
    {
        TJumperState state;
        int item;
    };
    // Each click steps the jumper on from jsRight, where it stands at the first entry.
    for (const Row row : {Row {jsOpen, 1}, Row {jsLeft, 2}, Row {jsRight, 0}}) {
        form->EnableJumper->Click();
        ASSERT_EQ(form->EnableJumper->JumperState(), row.state);
        popup->DoneButton->SetFocus();
        form->EnableBox->SetItemIndex(-1); // so that only the entry can set it
        form->EnableBox->SetFocus();
        EXPECT_EQ(form->EnableBox->ItemIndex(), row.item) << "state " << row.state;
        EXPECT_EQ(form->EnableJumper->JumperState(), row.state);
    }
}

// Whichever of the popup's controls has the keyboard, Escape closes the popup as its close box
// does: the check mark of its menu entry goes, and so does the marker's light.
TEST_F(MainWindow, EscapeClosesThePopupFromEachOfItsControls)
{
    TPopupForm* popup = OpenPopup(form->EnableHighlight);
    const std::vector<TWinControl*> controls = {form->EnableBox, popup->StatusMemo,
        popup->PreviousButton, popup->NextButton, popup->DoneButton};
    for (TWinControl* control : controls) {
        SCOPED_TRACE(control->Name().toStdString());
        form->EnableHighlight->Perform(CM_MOUSEENTER, 0);
        form->EnableHighlight->Click(); // pinned, with its menu entry checked
        ASSERT_TRUE(popup->Visible());
        control->SetFocus();
        QTest::keyClick(control->View(), Qt::Key_Escape);
        EXPECT_FALSE(popup->Visible());
        EXPECT_FALSE(form->EnableHighlight->Hovered());
        EXPECT_FALSE(form->MainMenu1->Items()->Items(1)->Items(1)->Checked());
    }
}

TEST_F(MainWindow, TheConnectionPopupGrowsByHalfItsHeightAtEachEntry)
{
    TPopupForm* popup = OpenPopup(form->ConnectHighlight);
    EXPECT_EQ(popup->Height(), 3 * 206 / 2) << "built at 206, grown once";
    popup->SetHeight(225);
    popup->DoneButton->SetFocus();
    form->ConnectPanel->SetFocus();
    EXPECT_EQ(popup->Height(), 337);
}

TEST_F(MainWindow, TheDiagramDrawsItsConnectorsWiresAndCaptions)
{
    TPopupForm* popup = OpenPopup(form->ConnectHighlight);
    ASSERT_NE(popup, nullptr);
    form->GNDJumper->SetClosed(true);
    const QImage diagram = VclTesting::RenderControl(form->ConnectPaint);
    EXPECT_FALSE(form->GNDJumper->Closed()) << "every paint shows the GND jumper removed";
    EXPECT_EQ(PixelAt(diagram, 256, 36), 0x000080u) << "inside the upper connector";
    EXPECT_EQ(PixelAt(diagram, 256, 60), 0x000080u) << "inside the lower connector";
    EXPECT_EQ(PixelAt(diagram, 248, 40), clBlack) << "the first wire ends in the upper connector";
    // Both connectors' outlines start at column 240, where the wires end (between the wires).
    for (const int row : {44, 47, 51, 54}) {
        EXPECT_EQ(PixelAt(diagram, 240, row), clBlack) << row;
        EXPECT_NE(PixelAt(diagram, 239, row), clBlack) << row;
    }
    // Four wires, four pixels thick: the provided cable's two above, the reset button cable's
    // two below, the pairs drawing together towards the connectors.
    EXPECT_EQ(WireRuns(diagram, 2), (Runs {{6, 9}, {14, 17}, {79, 82}, {87, 90}}));
    EXPECT_EQ(WireRuns(diagram, 200), (Runs {{17, 20}, {24, 27}, {69, 72}, {76, 79}}));

    // Each caption's top is half the font's height above its wire pair's middle row, whatever
    // the font: its ink starts where the same text written there starts.
    for (const int fontHeight : {-11, -16, -22}) {
        SCOPED_TRACE(fontHeight);
        form->ConnectPaint->Font().SetHeight(fontHeight);
        const QImage captions = VclTesting::RenderControl(form->ConnectPaint);
        const int h = -fontHeight / 2;
        const TFont& font = form->ConnectPaint->Font();
        EXPECT_EQ(FirstInkRow(captions, 23, 48),
            FirstInkRow(
                TextAlone(font, 32 - h, QStringLiteral("Provided cable, to motherboard")), 23, 48));
        EXPECT_EQ(FirstInkRow(captions, 48, 76),
            FirstInkRow(TextAlone(font, 65 - h, QStringLiteral("Reset button cable")), 48, 76));
    }
}

TEST_F(MainWindow, TheCableDiagramIsDescribedToAssistiveTechnology)
{
    TPopupForm* popup = OpenPopup(form->ConnectHighlight);
    ASSERT_NE(popup, nullptr);
    QAccessibleInterface* panel
        = QAccessible::queryAccessibleInterface(form->ConnectPanel->ClientView());
    QStringList names;
    for (int i = 0; i < panel->childCount(); ++i)
        names << panel->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(QStringLiteral("Cable diagram"))) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("jumper, no cap")));
    EXPECT_TRUE(names.contains(QStringLiteral("GND")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(popup->View())->text(QAccessible::Name),
        QStringLiteral("Connecting The Watchdog"));
}
