/*
 * Checks TBoardHighlight markers. It covers their defaults, how a title yields a display title and
 * a name stem, and how the normal, lit and glow looks are shaded once from the board's painted
 * copy. It also covers which look hovering and popup activity select, and how markers with the
 * same title and kind on a board image link. Linked markers share hovering, one popup, one pin and
 * one menu entry, and come to the front together. MarkerWorld supplies the board, the host window
 * and the helpers (AddMarker, AddPanel, Start, Enter, TopItem) that these tests drive in order:
 * markers added, then Start to paint, then interaction.
 */
#include "MarkerWorld.h"
#include "vcl/Button.h"
#include "vcl/Screen.h"

using VclTesting::PixelAt;

// A marker made with no owner starts at 65 x 65, of the settings kind, with a yellow ring and a
// popup, and with no title.
TEST(BoardHighlight, StartsAsAYellowSettingsMarkerWithAPopup)
{
    TBoardHighlight marker(nullptr);
    EXPECT_EQ(marker.Width(), 65);
    EXPECT_EQ(marker.Height(), 65);
    EXPECT_EQ(marker.HighlightType(), htSettings);
    EXPECT_EQ(marker.RingColor(), clYellow);
    EXPECT_TRUE(marker.CreatePopup());
    EXPECT_EQ(marker.Title(), QString());
}

TEST(BoardHighlight, TitlesGiveDisplayTitlesAndNameStems)
{
    struct Row
    {
        const char *title, *display, *stem;
    };
    // The display title drops every '&', so "&&" leaves nothing. The stem also drops spaces and
    // anything that is not a letter, digit or underscore, and digits at its start. So "3D &View!"
    // gives "DView", while "_Jumper2" keeps its trailing digit.
    const Row rows[] = {
        {"&Connecting The Watchdog", "Connecting The Watchdog", "ConnectingTheWatchdog"},
        {"Relay &Enabling", "Relay Enabling", "RelayEnabling"},
        {"_Jumper2", "_Jumper2", "_Jumper2"},
        {"3D &View!", "3D View!", "DView"},
        {"&&", "", ""},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        TBoardHighlight marker(nullptr);
        marker.SetTitle(QString::fromLatin1(row.title));
        EXPECT_EQ(marker.DisplayTitle(), QString::fromLatin1(row.display)) << row.title;
        EXPECT_EQ(marker.NameStem(), QString::fromLatin1(row.stem)) << row.title;
    }
}

using Marker = MarkerWorld;

TEST_F(Marker, LooksAreTheBackgroundShadedOnceAtTheFirstPaint)
{
    auto* marker = AddMarker("Relay &Enabling", Bounds(106, 249, 65, 65));
    Start(); // over a photograph that is not loaded: the button-face background
    const TColor face = ColorToRGB(clBtnFace);
    // This reference is the normal look as shaded at the first paint; later checks compare against
    // it.
    const QImage& normal = marker->NormalLook().Image();
    // The marker is round inside its 65 x 65 square, so the corner pixel is the background copied
    // from the board, here the button face.
    EXPECT_EQ(PixelAt(normal, 0, 0), face) << "the corner keeps the background";
    EXPECT_NE(PixelAt(normal, 32, 32), face) << "the disc is tinted";
    EXPECT_EQ(PixelAt(marker->GlowLook().Image(), 60, 32), clWhite);
    // An unhovered marker paints exactly its normal look.
    EXPECT_EQ(PixelAt(VclTesting::RenderControl(marker), 32, 32), PixelAt(normal, 32, 32));

    // A kind set after the first paint keeps the looks (and the menu) as they were.
    marker->SetHighlightType(htOptions);
    EXPECT_EQ(PixelAt(marker->NormalLook().Image(), 32, 32), PixelAt(normal, 32, 32));
    // Changing the kind does not add an "&Options" top menu item either.
    EXPECT_EQ(TopItem("&Options"), nullptr);
}

// The board keeps a whole copy of what it painted only until each marker has shaded its looks
// from it: a second marker added later makes it keep one again until that marker has painted.
TEST_F(Marker, TheBoardKeepsItsPaintedCopyOnlyUntilTheMarkersHaveTheirLooks)
{
    AddMarker("Relay &Enabling", Bounds(106, 249, 65, 65));
    // Before any paint, the board keeps its copy because the marker still needs it to shade its
    // looks.
    EXPECT_TRUE(board->KeepsBackBuffer());
    Start();
    EXPECT_FALSE(board->KeepsBackBuffer());
    auto* later = AddMarker("&Connecting The Watchdog", Bounds(20, 20, 40, 30));
    EXPECT_TRUE(board->KeepsBackBuffer());
    // One paint of the board lets the later marker shade its looks, after which the copy is
    // dropped again.
    VclTesting::Render(board);
    EXPECT_FALSE(board->KeepsBackBuffer());
    // The point (20, 15) is the centre of the 40 x 30 marker; it differs from the button face, so
    // the marker's looks were shaded from the board's copy.
    EXPECT_NE(PixelAt(later->NormalLook().Image(), 20, 15), ColorToRGB(clBtnFace))
        << "the later marker shaded its looks from the board's copy";
}

TEST_F(Marker, KindSetBeforeTheFirstPaintGivesItsColour)
{
    auto* marker = AddMarker("Info", Bounds(10, 10, 65, 65), nullptr, htOptions);
    Start();
    const TColor centre = PixelAt(marker->NormalLook().Image(), 32, 32);
    // TColor keeps red in its low byte and blue in bits 16 to 23, so this compares the blue and
    // red parts of the centre pixel.
    EXPECT_GT((centre >> 16) & 0xFF, centre & 0xFF) << "bluer than red";
    EXPECT_EQ(marker->RingColor(), clBlue);
}

TEST_F(Marker, LookFollowsHoveredAndPopupActive)
{
    auto* marker = AddMarker("Spot", Bounds(10, 10, 65, 65));
    marker->SetCreatePopup(false);
    Start();
    // Each call repaints the control, so the check sees the look chosen by the current state at
    // the ring's right side.
    auto shown = [&] { return PixelAt(VclTesting::RenderControl(marker), 60, 32); };
    const TColor normal = PixelAt(marker->NormalLook().Image(), 60, 32);
    const TColor lit = PixelAt(marker->LitLook().Image(), 60, 32);
    EXPECT_EQ(shown(), normal);
    Enter(marker);
    EXPECT_EQ(shown(), lit);
    // With the popup active and the pointer still over the marker, the glow look is chosen; once
    // unhovered, popup activity alone gives the lit look.
    marker->SetPopupActive(true, false);
    EXPECT_EQ(shown(), clWhite) << "hovered and popup-active: the glow";
    marker->Unhover();
    EXPECT_EQ(shown(), lit);
}

TEST_F(Marker, WithoutPopupAMarkerStaysLitAfterItsFirstEntry)
{
    auto* marker = AddMarker("Spot", Bounds(10, 10, 65, 65));
    marker->SetCreatePopup(false);
    Start();
    Enter(marker);
    Leave(marker);
    // With no popup to close, leaving does not end the hover.
    EXPECT_TRUE(marker->Hovered());
    int clicks = 0;
    marker->OnClick = [&](TObject*) { ++clicks; };
    marker->Click();
    EXPECT_EQ(clicks, 1);
    // A click still fires OnClick, but with no popup there is nothing to pin and no menu check.
    EXPECT_FALSE(marker->Pinned());
    EXPECT_FALSE(TopItem("&Settings")->Items(0)->Checked());
}

TEST_F(Marker, RadioPanelOfAnotherGroupIsRefusedSilently)
{
    TRadioPanel* panel = AddPanel(Bounds(10, 10, 100, 40));
    auto* first = AddMarker("A", Bounds(0, 0, 20, 20), panel);
    auto* other = AddMarker("B", Bounds(30, 0, 20, 20));
    auto* linked = AddMarker("A", Bounds(60, 0, 20, 20));
    // The panel already belongs to the "A" markers, so a "B" marker's request leaves it without a
    // panel and raises nothing.
    other->SetRadioPanel(panel);
    linked->SetRadioPanel(panel);
    EXPECT_EQ(first->RadioPanel(), panel);
    EXPECT_EQ(other->RadioPanel(), nullptr);
    EXPECT_EQ(linked->RadioPanel(), panel) << "linked markers may share a panel";
}

TEST_F(Marker, LinkedMarkersLightTogetherAndShareOnePopupAndEntry)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* a = AddMarker("Pair", Bounds(0, 0, 30, 30), panel);
    auto* b = AddMarker("Pair", Bounds(100, 0, 30, 30), panel);
    // Same title but a different kind, so this marker is not in the group.
    auto* otherKind = AddMarker("Pair", Bounds(200, 0, 30, 30), nullptr, htCalibration);
    Start();
    Enter(b);
    EXPECT_TRUE(a->Hovered());
    EXPECT_TRUE(b->Hovered());
    EXPECT_FALSE(otherKind->Hovered()) << "same title, other kind: not linked";
    EXPECT_NE(b->Popup(), nullptr);
    // Only b, entered first, builds the popup; its linked twin a holds none, yet both report the
    // popup active.
    EXPECT_EQ(a->Popup(), nullptr) << "the first of the group to ask builds the popup";
    EXPECT_TRUE(a->PopupActive() && b->PopupActive());
    // The whole group has a single entry under "&Settings".
    EXPECT_EQ(TopItem("&Settings")->Count(), 1);
    // A click on a pins the popup built by b, and the shared menu entry shows the check.
    a->Click();
    EXPECT_TRUE(b->Pinned());
    EXPECT_TRUE(TopItem("&Settings")->Items(0)->Checked());
}

TEST_F(Marker, ActivationBringsTheGroupToTheFrontInOneWalk)
{
    auto* a1 = AddMarker("A", Bounds(0, 0, 30, 30));
    auto* x = AddMarker("X", Bounds(40, 0, 30, 30));
    auto* a2 = AddMarker("A", Bounds(80, 0, 30, 30));
    // Activating a1 reorders the board's controls. The linked pair ends up last in the list, a1
    // before a2, with x ahead of them, and the popup activity spreads to a2 but not to x.
    a1->SetPopupActive(true, true);
    ASSERT_EQ(board->ControlCount(), 3);
    EXPECT_EQ(board->Controls(0), x);
    EXPECT_EQ(board->Controls(1), a1);
    EXPECT_EQ(board->Controls(2), a2);
    EXPECT_TRUE(a2->PopupActive());
    EXPECT_FALSE(x->PopupActive());
}

TEST_F(Marker, AMarkerOffTheBoardImageWorksAloneWithoutMenu)
{
    // The host is moved off the origin so that the popup's position check below compares against a
    // corner that is not zero.
    host->SetBounds(40, 30, host->Width(), host->Height());
    // These markers sit on the host rather than on the board image, so they get no board menu and
    // no linked group.
    auto* loose = AddMarker("Loose", Bounds(5, 5, 30, 30), nullptr, htSettings, host.get());
    auto* twin = AddMarker("Loose", Bounds(50, 5, 30, 30), nullptr, htSettings, host.get());
    Start();
    VclTesting::Render(host.get());
    EXPECT_EQ(loose->BoardMenu(), nullptr);
    Enter(loose);
    EXPECT_TRUE(Shown(loose));
    EXPECT_FALSE(twin->Hovered()) << "no linked groups off a board image";
    EXPECT_EQ(TopItem("&Settings"), nullptr);
    loose->Popup()->DoneButton->Click();
    EXPECT_FALSE(Shown(loose));

    // With no board image to have moved, a loose marker's popup opens at its window's corner.
    auto* withPanel = AddMarker("Panel", Bounds(90, 5, 30, 30), AddPanel(Bounds(300, 300, 260, 59)),
        htSettings, host.get());
    VclTesting::Render(host.get());
    Enter(withPanel);
    ASSERT_TRUE(Shown(withPanel));
    // The popup's top-left takes the host's left and top.
    EXPECT_EQ(withPanel->Popup()->Left(), host->Left());
    EXPECT_EQ(withPanel->Popup()->Top(), host->Top());
}

TEST_F(Marker, AClickPinsOnlyAPopupOnTheScreen)
{
    // The popup closed while the pointer stayed on the marker (here through its menu entry),
    // so no new entry comes before the click.
    auto* marker = AddMarker("Spot", Bounds(0, 0, 20, 20), AddPanel(Bounds(300, 300, 200, 50)));
    Start();
    TMenuItem* entry = TopItem("&Settings")->Items(0);
    // The first click opens the popup and the second closes it while the pointer stays on the
    // marker.
    entry->Click();
    entry->Click();
    ASSERT_FALSE(Shown(marker));
    // A click on a marker whose popup is closed neither opens nor pins it.
    marker->Click();
    EXPECT_FALSE(entry->Checked()) << "no check mark for a popup that is not open";
    EXPECT_FALSE(Shown(marker));
    entry->Click();
    EXPECT_TRUE(Shown(marker)) << "so choosing the entry opens it at once";
}
