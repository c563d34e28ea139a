/*
 * Checks how markers and jumpers appear to assistive technology through Qt's accessibility
 * interfaces. Markers are buttons named by their display title and described by the first sentence
 * of their popup's text, and they show their popup, expanded, hot-tracked and checked states.
 * Jumpers are named by where their cap sits, and changes are announced. A freed control leaves no
 * interface behind. ChildNamed looks each one up among the children of its surface's client view,
 * because windowless controls are listed there rather than having interfaces of their own windows.
 */
#include "MarkerWorld.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/AnnouncementRecorder.h"
#include "vcl/ControlAccessible.h"
#include <QAccessible>

namespace {
// The accessible children of a surface, by name.
QAccessibleInterface* ChildNamed(TWinControl* surface, const QString& name)
{
    // Qt returns null when it has no interface for the view; the loop's condition tests that
    // before childCount, so such a surface just yields nullptr.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(surface->ClientView());
    for (int i = 0; accessible && i < accessible->childCount(); ++i)
        if (QAccessibleInterface* child = accessible->child(i);
            child && child->text(QAccessible::Name) == name)
            return child;
    // Null means no child has that name, which tests use both as a failure and, after a control is
    // freed, as the expected result.
    return nullptr;
}
} // namespace

using Accessibility = MarkerWorld;

TEST_F(Accessibility, AMarkerIsAButtonNamedByItsTitleThatShowsItsPopupState)
{
    auto* marker = AddMarker(
        "Relay &Enabling", Bounds(106, 249, 51, 21), AddPanel(Bounds(277, 406, 260, 59)));
    Start();
    // The name is the display title: "Relay &Enabling" loses its '&' and becomes "Relay Enabling".
    QAccessibleInterface* accessible = ChildNamed(board, QStringLiteral("Relay Enabling"));
    ASSERT_NE(accessible, nullptr) << "the board's surface lists its windowless markers";
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_TRUE(accessible->state().hasPopup);
    EXPECT_FALSE(accessible->state().expanded);
    // The parent is the board's client view, since a windowless marker has no widget of its own.
    EXPECT_EQ(accessible->parent()->object(), board->ClientView());
    const TPoint origin = marker->ClientToScreen({0, 0});
    // The rectangle is in screen coordinates, so the expected origin comes from ClientToScreen and
    // the size from the 51 x 21 bounds given to AddMarker.
    EXPECT_EQ(accessible->rect(), QRect(origin.X, origin.Y, 51, 21));

    // The recorder is set up before Enter so the state change caused by the hover is among what it
    // hears.
    AnnouncementRecorder recorder;
    Enter(marker);
    EXPECT_TRUE(accessible->state().expanded);
    EXPECT_TRUE(accessible->state().hotTracked);
    EXPECT_TRUE(recorder.Heard(QAccessible::StateChanged, accessible));
    // A press after the hover pins the popup, which the interface reports as checked.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(accessible->state().checked) << "pressed through accessibility: pinned";
}

// Assistive technology has no pointer to hover with: its press alone opens the popup and pins it.
TEST_F(Accessibility, PressingAMarkerThroughAccessibilityOpensAndPinsItsPopup)
{
    auto* marker = AddMarker(
        "Relay &Enabling", Bounds(106, 249, 51, 21), AddPanel(Bounds(277, 406, 260, 59)));
    Start();
    QAccessibleInterface* accessible = ChildNamed(board, QStringLiteral("Relay Enabling"));
    ASSERT_NE(accessible, nullptr);
    ASSERT_FALSE(Shown(marker));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Shown(marker));
    EXPECT_TRUE(marker->Pinned());
    EXPECT_TRUE(accessible->state().checked);
}

// A person who lands on a marker hears what its popup is about before opening it.
TEST_F(Accessibility, AMarkerIsDescribedByTheFirstSentenceOfItsPopupsText)
{
    // The rows trace the rule. The description starts at the first non-blank line, without its
    // leading spaces. It ends after a '.', '?' or '!' followed by a space or the line's end, so
    // the dot in 1.5 does not end it. Without such a mark it runs to the end of that line. No
    // lines give an empty description.
    const struct
    {
        QStringList lines;
        const char* description;
    } rows[] = {
        {{"This jumper sets the relay. It should stay as it is."}, "This jumper sets the relay."},
        {{"", "  Version 1.5 is fine? Yes, it is."}, "Version 1.5 is fine?"},
        {{"Connect it as shown", "then start."}, "Connect it as shown"},
        {{"Careful!"}, "Careful!"},
        {{}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.description);
        TRadioPanel* panel = AddPanel(Bounds(10, 10, 200, 60), 0);
        panel->Lines().SetStrings(row.lines);
        TBoardHighlight* marker = AddMarker("Marker", Bounds(10, 10, 30, 30), panel);
        EXPECT_EQ(AccessibleOf(marker)->text(QAccessible::Description),
            QString::fromLatin1(row.description));
        // Each row frees its marker, so no earlier marker titled "Marker" remains beside the next
        // row's.
        TComponent::Free(marker);
    }
    // A marker with no panel has no text to take a sentence from and reports an empty description.
    EXPECT_EQ(
        AccessibleOf(AddMarker("Paneless", Bounds(10, 10, 30, 30)))->text(QAccessible::Description),
        QString());
}

// Without a popup, hovering is the only change there is to hear.
TEST_F(Accessibility, AMarkerWithoutPopupAnnouncesItsHover)
{
    auto* marker = AddMarker("Plain", Bounds(10, 10, 30, 30));
    marker->SetCreatePopup(false);
    Start();
    QAccessibleInterface* accessible = ChildNamed(board, QStringLiteral("Plain"));
    ASSERT_NE(accessible, nullptr);
    AnnouncementRecorder recorder;
    Enter(marker);
    EXPECT_TRUE(accessible->state().hotTracked);
    EXPECT_TRUE(recorder.Heard(QAccessible::StateChanged, accessible));
}

TEST_F(Accessibility, AJumperSaysWhereItsCapSitsAndAnnouncesChanges)
{
    TRadioPanel* panel = AddPanel(Bounds(10, 10, 200, 60));
    auto* three = new TThreeJumper(host.get());
    three->SetParent(panel);
    three->SetJumperState(jsRight);
    auto* two = new TTwoJumper(host.get());
    two->SetParent(panel);
    two->SetLeft(100);
    panel->SetVisible(true);
    QAccessibleInterface* accessible
        = ChildNamed(panel, QStringLiteral("jumper, cap on middle and right pins"));
    ASSERT_NE(accessible, nullptr);
    QAccessibleInterface* pair = ChildNamed(panel, QStringLiteral("jumper, no cap"));
    ASSERT_NE(pair, nullptr);
    // The two-pin jumper is a check box whose checked state is whether its cap closes both pins.
    EXPECT_EQ(pair->role(), QAccessible::CheckBox);

    AnnouncementRecorder recorder;
    // From jsRight, one click takes the cap off and the next puts it on the left and middle pins;
    // the names checked below follow that order.
    three->Click();
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("jumper, no cap"));
    three->Click();
    EXPECT_EQ(
        accessible->text(QAccessible::Name), QStringLiteral("jumper, cap on left and middle pins"));
    EXPECT_TRUE(recorder.Heard(QAccessible::NameChanged, accessible));
    two->SetClosed(true);
    EXPECT_TRUE(pair->state().checked);
    EXPECT_EQ(pair->text(QAccessible::Name), QStringLiteral("jumper, cap on both pins"));
    EXPECT_TRUE(recorder.Heard(QAccessible::NameChanged, pair));
    {
        // A fresh recorder hears only what follows, so the NameChanged it reports comes from the
        // click and not from the earlier SetClosed.
        AnnouncementRecorder clicked;
        two->Click();
        EXPECT_EQ(pair->text(QAccessible::Name), QStringLiteral("jumper, no cap"));
        EXPECT_TRUE(clicked.Heard(QAccessible::NameChanged, pair)) << "a click is heard too";
    }
    two->SetEnabled(false);
    EXPECT_TRUE(pair->state().disabled);
    // Disabled, the jumper offers no actions at all, not even a press that would do nothing.
    EXPECT_TRUE(pair->actionInterface()->actionNames().isEmpty())
        << "a disabled jumper cannot be pressed";
}

TEST_F(Accessibility, AGoneControlLeavesNoInterfaceBehind)
{
    TRadioPanel* panel = AddPanel(Bounds(10, 10, 200, 60));
    panel->SetVisible(true);
    auto* jumper = new TThreeJumper(host.get());
    jumper->SetParent(panel);
    QAccessibleInterface* accessible = ChildNamed(panel, QStringLiteral("jumper, no cap"));
    ASSERT_NE(accessible, nullptr);
    // The id is kept rather than the pointer, since the interface itself is gone once the jumper
    // is freed.
    const QAccessible::Id id = QAccessible::uniqueId(accessible);
    TComponent::Free(jumper);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(ChildNamed(panel, QStringLiteral("jumper, no cap")), nullptr);
}
