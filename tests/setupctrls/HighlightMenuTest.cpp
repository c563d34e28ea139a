/*
 * Checks the menu bar that highlight markers build in the MarkerWorld fixture, and the popups
 * those menus open. Each highlight kind gets a top menu, placed just before Help or at the end
 * when Help is gone. Each titled marker gets one entry, in paint order, with a unique component
 * name. Choosing an entry toggles the marker's pinned popup and its check mark. WM_STARTTOUR,
 * Previous, Next and Done walk a kind's entries with wrap-around, moving the pin and the check
 * from marker to marker.
 */
#include "MarkerWorld.h"
#include "vcl/Button.h"
#include "vcl/Screen.h"
#include <algorithm>
#include <array>

using Menus = MarkerWorld;

TEST_F(Menus, KindMenusStandBeforeHelpInTheirOrderWhateverOrderTheyComeIn)
{
    // Sorted before the loop because next_permutation stops at the last order; starting from the
    // first order visits all six.
    std::array<THighlightType, 3> order = {htOptions, htCalibration, htSettings};
    std::sort(order.begin(), order.end());
    do {
        // A fresh scene for each order, so menus from an earlier order cannot carry over.
        MarkerScene world;
        world.Start();
        for (THighlightType type : order) {
            TBoardHighlight* marker = world.AddMarker("Spot", Bounds(0, 0, 20, 20), nullptr, type);
            // Each marker is painted as soon as it is added, because paint registers it, so
            // registration follows the order under test.
            marker->Repaint();
            VclTesting::Render(world.board);
        }
        // Settings, Calibration and Options always come in that order, between File and Help.
        EXPECT_EQ(world.BarCaptions(),
            (QStringList {"&File", "&Settings", "&Calibration", "&Options", "&Help"}))
            << "registered in the order " << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Menus, WithoutHelpTheKindMenusGoToTheEnd)
{
    // With Help taken out of the bar, the removed item is deleted by the test at its end.
    menu->Items()->Remove(help);
    AddMarker("O", Bounds(0, 0, 20, 20), nullptr, htOptions);
    AddMarker("S", Bounds(30, 0, 20, 20), nullptr, htSettings);
    AddMarker("C", Bounds(60, 0, 20, 20), nullptr, htCalibration);
    Start();
    EXPECT_EQ(BarCaptions(), (QStringList {"&File", "&Settings", "&Calibration", "&Options"}));
    delete help;
}

TEST_F(Menus, EntriesFollowPaintOrderWithUniqueComponentNames)
{
    // Markers added without a kind go under Settings.
    AddMarker("&Connecting The Watchdog", Bounds(59, 0, 68, 23));
    AddMarker("Relay &Enabling", Bounds(106, 249, 51, 21));
    AddMarker("", Bounds(300, 0, 20, 20));
    Start();
    TMenuItem* settings = TopItem("&Settings");
    ASSERT_NE(settings, nullptr);
    // The component names drop "&" and spaces from the caption and add a numeric suffix, as
    // "ConnectingTheWatchdog1" shows.
    EXPECT_EQ(settings->Name(), QStringLiteral("Settings1"));
    ASSERT_EQ(settings->Count(), 2) << "an empty title gets no entry";
    EXPECT_EQ(settings->Items(0)->Caption(), QStringLiteral("&Connecting The Watchdog"));
    EXPECT_EQ(settings->Items(0)->Name(), QStringLiteral("ConnectingTheWatchdog1"));
    EXPECT_EQ(settings->Items(1)->Caption(), QStringLiteral("Relay &Enabling"));
}

TEST_F(Menus, ChoosingAnEntryOpensAndPinsAndChoosingItAgainCloses)
{
    auto* marker = AddMarker("Spot", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    TMenuItem* entry = TopItem("&Settings")->Items(0);
    // The first choice opens, pins and checks the entry; the second choice of the same entry
    // closes it and clears the mark.
    entry->Click();
    EXPECT_TRUE(Shown(marker));
    EXPECT_TRUE(marker->Pinned());
    EXPECT_TRUE(entry->Checked());
    entry->Click();
    EXPECT_FALSE(Shown(marker));
    EXPECT_FALSE(entry->Checked());
}

TEST_F(Menus, ChoosingTheEntryOfAHoveredPopupPinsIt)
{
    auto* marker = AddMarker("Spot", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    // Hovering opens the popup without pinning it.
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    TMenuItem* entry = TopItem("&Settings")->Items(0);
    EXPECT_FALSE(entry->Checked()) << "open only because of the pointer: no mark";
    entry->Click();
    // Choosing the entry keeps the popup already open rather than making a new one.
    EXPECT_EQ(marker->Popup(), popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(marker->Pinned());
    EXPECT_TRUE(entry->Checked());
}

TEST_F(Menus, TheTourWalksTheKindMenuBothWaysWithWrapAround)
{
    auto* a = AddMarker("A", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    auto* b = AddMarker("B", Bounds(40, 0, 20, 20), AddPanel(Bounds(500, 300, 200, 50)));
    // The tour starts at the marker given here.
    board->SetFirst(a);
    Start();
    TMenuItem* settings = TopItem("&Settings");
    board->Perform(WM_STARTTOUR);
    EXPECT_TRUE(Shown(a) && a->Pinned() && settings->Items(0)->Checked());
    a->Popup()->NextButton->Click();
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b) && b->Pinned());
    EXPECT_EQ(settings->Items(0)->Checked(), false);
    EXPECT_EQ(settings->Items(1)->Checked(), true);
    // Next from the last entry wraps to the first, and Previous from the first wraps back to the
    // last.
    b->Popup()->NextButton->Click();
    EXPECT_TRUE(Shown(a) && !Shown(b));
    a->Popup()->PreviousButton->Click();
    EXPECT_TRUE(Shown(b) && !Shown(a));
    // Done closes the current popup and leaves no entry checked.
    b->Popup()->DoneButton->Click();
    EXPECT_FALSE(Shown(a) || Shown(b));
    EXPECT_FALSE(settings->Items(0)->Checked() || settings->Items(1)->Checked());
}

TEST_F(Menus, ASingleEntryTourReopensTheSamePopupPinned)
{
    auto* only = AddMarker("Only", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    TopItem("&Settings")->Items(0)->Click();
    // With one entry, Next wraps onto the same marker, which stays open, pinned and checked
    // instead of being toggled shut.
    only->Popup()->NextButton->Click();
    EXPECT_TRUE(Shown(only) && only->Pinned());
    EXPECT_TRUE(TopItem("&Settings")->Items(0)->Checked());
}

// A step onto a popup the user has pinned keeps it open (the step is not a second choice of
// its checked menu entry, which would close it), and gives it the keyboard.
TEST_F(Menus, ATourStepOntoAPinnedPopupKeepsItOpen)
{
    auto* a = AddMarker("A", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    auto* b = AddMarker("B", Bounds(40, 0, 20, 20), AddPanel(Bounds(500, 300, 200, 50)));
    Start();
    TMenuItem* settings = TopItem("&Settings");
    // Both entries are chosen, so both popups are open and pinned before the step.
    settings->Items(1)->Click();
    settings->Items(0)->Click();
    ASSERT_TRUE(Shown(a) && Shown(b));
    a->Popup()->NextButton->Click();
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b) && b->Pinned() && settings->Items(1)->Checked());
    // The popup stepped onto becomes the active form and takes the keyboard.
    EXPECT_EQ(Screen->ActiveForm(), b->Popup());
}

TEST_F(Menus, StartTourNeedsAFirstMarkerAndPinsAnAlreadyLitOne)
{
    auto* first = AddMarker("First", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    board->Perform(WM_STARTTOUR);
    EXPECT_EQ(first->Popup(), nullptr) << "no First: nothing happens";

    board->SetFirst(first);
    Enter(first);
    TPopupForm* popup = first->Popup();
    int clicks = 0;
    // The count shows that starting the tour clicks the first marker exactly once.
    first->OnClick = [&](TObject*) { ++clicks; };
    // The first marker is already lit by hovering, so the start pins the same popup and activates
    // it.
    board->Perform(WM_STARTTOUR);
    EXPECT_EQ(first->Popup(), popup);
    EXPECT_TRUE(first->Pinned());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Screen->ActiveForm(), popup);
}

TEST_F(Menus, AMarkerWithoutEntryCannotStepTheTour)
{
    auto* untitled = AddMarker("", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    ASSERT_NE(TopItem("&Settings"), nullptr);
    // The untitled marker still gives Settings its menu, but that menu has no entries.
    EXPECT_EQ(TopItem("&Settings")->Count(), 0);
    Enter(untitled);
    // Without an entry the marker has no place in the tour, so Previous and Next cannot move.
    untitled->Popup()->NextButton->Click();
    untitled->Popup()->PreviousButton->Click();
    EXPECT_TRUE(Shown(untitled)) << "Previous and Next do nothing";
    untitled->Popup()->DoneButton->Click();
    EXPECT_FALSE(Shown(untitled));
}
