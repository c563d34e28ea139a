/*
 * Shows markers' popups in a MarkerWorld scene and checks how each popup window is built. The
 * layout puts the panel at the top, then the memo, then the Previous, Next and Done buttons, then
 * the status bar. The tests also check where the popup first appears and how it stays on the
 * screen. Later tests cover what later showings keep, and how closing, clicking and pointer moves
 * hide or pin the popup. Most tests follow the same order: add panels and markers, call Start,
 * then Enter a marker before reading its Popup.
 */
#include "MarkerWorld.h"
#include "vcl/Button.h"
#include "vcl/Memo.h"
#include "vcl/Screen.h"
#include "vcl/StatusBar.h"
#include <QCursor>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

namespace {
struct Layout
{
    TRect memo, previous, next, done, status;
};

// Gathers the bounds of the five controls that the popup lays out, so that a whole layout can be
// compared in one step.
Layout LayoutOf(const TPopupForm* popup)
{
    return {popup->StatusMemo->BoundsRect(), popup->PreviousButton->BoundsRect(),
        popup->NextButton->BoundsRect(), popup->DoneButton->BoundsRect(),
        popup->PopupStatus->BoundsRect()};
}
} // namespace

using Popup = MarkerWorld;

TEST_F(Popup, RelayEnablingExampleIsBuiltAndPlacedWhereThePanelWasDesigned)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* marker = AddMarker("Relay &Enabling", Bounds(106, 249, 51, 21), panel);
    Start();
    ASSERT_EQ(board->Left(), 216); // centred on the 1032 x 776 window
    ASSERT_EQ(board->Top(), 183);
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ClientWidth(), 260);
    EXPECT_EQ(popup->ClientHeight(), 168);
    const Layout layout = LayoutOf(popup);
    // The layout follows from the 59 pixel panel. The memo starts at 60 and is 58 high. The
    // buttons start 6 below the memo, at 124, and are 25 high. The status bar starts at 149 and is
    // 19 high, which makes the client height 168.
    EXPECT_EQ(layout.memo, Bounds(6, 60, 248, 58));
    EXPECT_EQ(layout.previous, Bounds(6, 124, 58, 25));
    EXPECT_EQ(layout.next, Bounds(101, 124, 58, 25));
    EXPECT_EQ(layout.done, Bounds(196, 124, 58, 25));
    EXPECT_EQ(layout.status, Bounds(0, 149, 260, 19));
    EXPECT_EQ(popup->Caption(), QStringLiteral("Relay Enabling"));
    EXPECT_EQ(popup->Tag(), 1);
    // The popup's place is the board's place plus the panel's designed place, less 118 across and
    // 122 down. That gives 216 + 277 - 118 = 375 and 183 + 406 - 122 = 467, the place that the
    // PopupPlace test starts from.
    EXPECT_EQ(popup->Left(), 216 - (118 - 277));
    EXPECT_EQ(popup->Top(), 183 - (122 - 406));
    // The minimum width is the width the popup was built with, so the user cannot narrow it below
    // its first layout.
    EXPECT_EQ(popup->Constraints().MinWidth, popup->Width());
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 260, 59));
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->InPopup());
    EXPECT_EQ(popup->StatusMemo->Lines().ToStringList(), QStringList {"line 1"});
    EXPECT_TRUE(popup->StatusMemo->ReadOnly());
    EXPECT_EQ(popup->StatusMemo->Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (const char* name :
        {"PopupStatus", "PreviousButton", "NextButton", "DoneButton", "StatusMemo"})
        EXPECT_NE(popup->FindComponent(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(popup->ActiveControl(), panel) << "the panel has the focus";
    EXPECT_EQ(Screen->ActiveForm(), popup);
}

TEST_F(Popup, ConnectingExampleAsBuilt)
{
    TRadioPanel* panel = AddPanel(Bounds(408, 72, 385, 97), 8);
    auto* marker = AddMarker("&Connecting The Watchdog", Bounds(59, 0, 68, 23), panel);
    Start();
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    // With a 97 pixel panel the same steps give a memo at 98, buttons at 162, a status bar at 187
    // and a height of 206.
    EXPECT_EQ(popup->ClientWidth(), 385);
    EXPECT_EQ(popup->ClientHeight(), 206);
    const Layout layout = LayoutOf(popup);
    EXPECT_EQ(layout.memo, Bounds(6, 98, 373, 58));
    EXPECT_EQ(layout.previous.Left, 6);
    // Next is centred: (385 - 58) / 2 = 163.5, which becomes 163. Done sits 6 from the right edge:
    // 385 - 6 - 58 = 321.
    EXPECT_EQ(layout.next.Left, 163);
    EXPECT_EQ(layout.done.Left, 321);
    EXPECT_EQ(layout.done.Top, 162);
    EXPECT_EQ(layout.status, Bounds(0, 187, 385, 19));
    EXPECT_EQ(popup->Caption(), QStringLiteral("Connecting The Watchdog"));
}

TEST_F(Popup, IsKeptOnTheScreen)
{
    // Panels designed so that their popups would reach past each edge of the screen.
    struct Row
    {
        const char* edge;
        TPoint designed;
        // Where the popup's edge at that side ends up: 0 for left and top, the screen's size
        // for right and bottom.
        std::function<int(const TPopupForm*)> side;
        int expected;
    };
    // Each row designs a panel so far out that its popup would cross one screen edge. The row's
    // lambda reads the popup's edge on that side, and that edge must end up exactly on the
    // screen's border.
    const Row rows[] = {
        {"left", {-400, 100}, [](const TPopupForm* p) { return p->Left(); }, 0},
        {"top", {300, -300}, [](const TPopupForm* p) { return p->Top(); }, 0},
        {"right", {1200, 100}, [](const TPopupForm* p) { return p->Left() + p->Width(); },
            Screen->Width()},
        {"bottom", {277, 1000}, [](const TPopupForm* p) { return p->Top() + p->Height(); },
            Screen->Height()},
    };
    std::vector<TBoardHighlight*> markers;
    for (const Row& row : rows) {
        TRadioPanel* panel = AddPanel(Bounds(row.designed.X, row.designed.Y, 260, 59));
        // Markers are set 30 pixels apart so that each one can be entered on its own. The marker's
        // title is the name of its edge, which SCOPED_TRACE reports.
        markers.push_back(AddMarker(row.edge, Bounds(30 * int(markers.size()), 0, 20, 20), panel));
    }
    Start();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(rows[i].edge);
        Enter(markers[i]);
        EXPECT_EQ(rows[i].side(markers[i]->Popup()), rows[i].expected);
    }
}

TEST_F(Popup, WithoutRadioPanelGoesBelowTheBoardWithAnEmptyText)
{
    auto* marker = AddMarker("Bare", Bounds(0, 0, 20, 20));
    Start();
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->Left(), board->Left());
    EXPECT_EQ(popup->Top(), board->Top() + board->Height() + 38);
    EXPECT_EQ(popup->StatusMemo->Height(), 58);
    EXPECT_EQ(popup->StatusMemo->Lines().Count(), 0);
    EXPECT_EQ(popup->ActiveControl(), popup->DoneButton);
}

TEST_F(Popup, ATinyPanelGetsTheMinimumWindowAndTheControlsFollow)
{
    TRadioPanel* tiny = AddPanel(Bounds(300, 300, 50, 5));
    auto* marker = AddMarker("Tiny", Bounds(0, 0, 20, 20), tiny);
    Start();
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    // A 5 pixel panel still gets the 194 by 122 minimum. The status bar then starts at 103 and the
    // buttons at 78. The memo starts at 122 - 50 - 58 = 14, which still leaves it below the panel.
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 122);
    EXPECT_EQ(LayoutOf(popup).status, Bounds(0, 122 - 19, 194, 19));
    EXPECT_EQ(LayoutOf(popup).memo, Bounds(6, 122 - 50 - 58, 194 - 12, 58));
    EXPECT_GT(popup->StatusMemo->Top(), tiny->Height() + 1);
}

TEST_F(Popup, ResizingKeepsPreviousLeftNextCentredDoneRight)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* marker = AddMarker("Resize", Bounds(0, 0, 20, 20), panel);
    Start();
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    // Grows the client to 360 by 218. The status bar moves to 199 and the buttons to 174. Done
    // moves to 360 - 6 - 58 = 296. The memo takes all the extra height: 174 - 6 - 60 = 108.
    popup->SetBounds(popup->Left(), popup->Top(), popup->Width() + 100, popup->Height() + 50);
    const Layout layout = LayoutOf(popup);
    EXPECT_EQ(layout.previous, Bounds(6, 174, 58, 25));
    EXPECT_EQ(layout.done, Bounds(296, 174, 58, 25));
    EXPECT_NEAR(layout.next.Left + 29, 360 / 2, 1);
    EXPECT_EQ(layout.memo, Bounds(6, 60, 348, 108));
    EXPECT_EQ(layout.status, Bounds(0, 199, 360, 19));
}

TEST_F(Popup, LaterShowingsKeepTheUsersPlaceAndSize)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* marker = AddMarker("Moved", Bounds(0, 0, 20, 20), panel);
    Start();
    Enter(marker);
    TPopupForm* popup = marker->Popup();
    // As the window system reports a window the user dragged by its caption and border.
    popup->View()->setGeometry(50, 60, 300, 250);
    // Setting the view's geometry directly, rather than calling SetBounds, counts as the user
    // placing the popup. That is what lets the popup keep its place after the host window moves to
    // (100, 80).
    ASSERT_TRUE(popup->PlacedByUser());
    popup->Close();
    EXPECT_FALSE(marker->Hovered());
    host->SetBounds(100, 80, 900, 700);
    Enter(marker);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->BoundsRect(), Bounds(50, 60, 300, 250));
}

// Until the user places it, a popup shown again keeps its place against the photograph wherever
// the main window has gone, and stays whole in the work area (the test screen is 1280 x 1024).
TEST(PopupPlace, LaterShowingsFollowTheMarkerUntilTheUserPlacesThePopup)
{
    struct Row
    {
        const char* name;
        TPoint windowMove;
        TPoint expected; // the popup's place
    };
    // Built at (375, 467) with the window at (0, 0); 260 + frame wide, 168 + frame high.
    const Row rows[] = {
        {"not moved", {0, 0}, {375, 467}},
        {"right and down", {200, 150}, {575, 617}},
        {"left and up", {-100, -40}, {275, 427}},
        {"past the right and bottom edges", {900, 800}, {1280 - 260, 1024 - 168}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MarkerScene scene;
        TRadioPanel* panel = scene.AddPanel(Bounds(277, 406, 260, 59));
        auto* marker = scene.AddMarker("Relay", Bounds(106, 249, 51, 21), panel);
        scene.Start();
        MarkerScene::Enter(marker);
        TPopupForm* popup = marker->Popup();
        // The first showing is always at (375, 467) with the window at (0, 0). After the window
        // moves, the popup moves by the same amount.
        ASSERT_EQ(popup->BoundsRect(), Bounds(375, 467, popup->Width(), popup->Height()));
        popup->Close();
        // Moved as the user drags it: the window system reports the new place.
        scene.host->View()->move(row.windowMove.X, row.windowMove.Y);
        MarkerScene::Enter(marker);
        // In the last row, moving by (900, 800) would take the popup off the screen. It is clamped
        // so that its right and bottom edges meet the 1280 by 1024 screen.
        EXPECT_EQ(popup->BoundsRect(),
            Bounds(row.expected.X, row.expected.Y, popup->Width(), popup->Height()));
        EXPECT_FALSE(popup->PlacedByUser());
    }
}

TEST_F(Popup, CloseClearsTheGroupAndDeactivationTheGlow)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* a = AddMarker("Pair", Bounds(0, 0, 20, 20), panel);
    auto* b = AddMarker("Pair", Bounds(40, 0, 20, 20), panel);
    Start();
    Enter(a);
    // Clicking the marker pins its popup and checks the first item of the Settings menu. Closing
    // must then clear the hover and the glow on both markers that share the title, and clear that
    // check.
    a->Click();
    ASSERT_TRUE(TopItem("&Settings")->Items(0)->Checked());
    a->Popup()->Close();
    EXPECT_FALSE(a->Hovered() || b->Hovered());
    EXPECT_FALSE(a->PopupActive() || b->PopupActive());
    EXPECT_FALSE(TopItem("&Settings")->Items(0)->Checked());
    EXPECT_TRUE(a->Pinned()) << "until the next showing finds it hidden";
    Enter(a);
    EXPECT_FALSE(a->Pinned());
}

TEST_F(Popup, AForeignWindowWithTheSameCaptionAndTagMeansNoPopup)
{
    TForm foreign(nullptr);
    foreign.SetCaption(QStringLiteral("Spot"));
    foreign.SetTag(htOptions);
    // The foreign form has the caption and Tag that the options marker's popup would have, so that
    // marker gets no popup but is still hovered. The settings marker has a different kind, so its
    // popup is built. The twin has the same caption and kind as the settings marker, so the
    // settings popup counts as a twin of its own.
    auto* options = AddMarker("&Spot", Bounds(0, 0, 20, 20), nullptr, htOptions);
    auto* settings = AddMarker("Sp&ot", Bounds(40, 0, 20, 20), nullptr, htSettings);
    auto* twin = AddMarker("S&pot", Bounds(80, 0, 20, 20), nullptr, htSettings);
    Start();
    Enter(options);
    EXPECT_EQ(options->Popup(), nullptr);
    EXPECT_TRUE(options->Hovered());
    Enter(settings);
    EXPECT_NE(settings->Popup(), nullptr) << "the foreign window's Tag is another kind";
    Enter(twin);
    EXPECT_EQ(twin->Popup(), nullptr) << "not linked, but its popup would look the same";
}

TEST_F(Popup, PointerIntoThePopupKeepsItUntilItLeavesThePopup)
{
    TRadioPanel* panel = AddPanel(Bounds(277, 406, 260, 59));
    auto* marker = AddMarker("Walk", Bounds(106, 249, 51, 21), panel);
    Start();
    // Moves the real cursor and then asks the application to track it, as a pointer move between
    // events would.
    auto moveTo = [](TPoint point) {
        QCursor::setPos(point.X, point.Y);
        Application->TrackPointer();
    };
    moveTo(marker->ClientToScreen({10, 10}));
    TPopupForm* popup = marker->Popup();
    ASSERT_TRUE(Shown(marker));
    moveTo(popup->StatusMemo->ClientToScreen({5, 5}));
    EXPECT_TRUE(Shown(marker));
    // Once the pointer is inside the popup, the popup closes on leaving it. Moving among its memo,
    // button and panel does not count as leaving.
    EXPECT_TRUE(popup->CloseOnLeave());
    moveTo(popup->DoneButton->ClientToScreen({5, 5}));
    moveTo(panel->ClientToScreen({5, 5}));
    EXPECT_TRUE(Shown(marker)) << "moving between the popup's own controls";
    // (1030, 10) lies outside both the marker and the popup, so the popup hides and CloseOnLeave
    // is reset.
    moveTo({1030, 10});
    EXPECT_FALSE(Shown(marker));
    EXPECT_FALSE(popup->CloseOnLeave());

    // After a click pins the popup, the same move away no longer hides it.
    moveTo(marker->ClientToScreen({10, 10}));
    marker->Click();
    moveTo({1030, 10});
    EXPECT_TRUE(Shown(marker)) << "pinned by a click";
}
