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
    EXPECT_EQ(PixelAt(diagram, 2, 16), clBlack) << "and starts near (0, 16)";
    EXPECT_EQ(PixelAt(diagram, 2, 81), clBlack) << "the third starts near (0, 81)";
    // Left of x = 120 the wires stay above row 23, so ink below it is caption.
    const int h = 5; // half the 8-point font's height of 11
    EXPECT_GE(FirstInkRow(diagram, 23, 32 + 8), 32 - h);

    form->ConnectPaint->Font().SetHeight(-16);
    const QImage larger = VclTesting::RenderControl(form->ConnectPaint);
    EXPECT_GE(FirstInkRow(larger, 23, 40), 24) << "captions' tops at 32 - 8 and 65 - 8";
    EXPECT_LT(FirstInkRow(larger, 23, 40), 24 + 16);
    EXPECT_GE(FirstInkRow(larger, 53, 75), 57);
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
