// What assistive technology reads of windows and drop-down lists through Qt: a window's kind and
// caption, a list's name, value and items, and an item chosen by its press action as a person
// chooses it.
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Asks Qt for the accessibility interface of the widget behind the control; nullptr if Qt has none
// for it.
QAccessibleInterface* Of(TWinControl* control)
{
    return QAccessible::queryAccessibleInterface(control->View());
}
} // namespace

TEST(AccessibleWindows, TheMainWindowIsAFrameAndEveryOtherADialogNamedByItsCaption)
{
    // The form created through Application is the main form and reads as a Window; a form made
    // directly with no owner reads as a Dialog, and each one's Name is its caption.
    TForm* main = Application->CreateForm<TForm>();
    main->SetCaption(QStringLiteral("Setup"));
    auto other = std::make_unique<TForm>(nullptr);
    other->SetCaption(QStringLiteral("Relay Enabling"));
    struct Row
    {
        TForm* form;
        QAccessible::Role role;
        const char* name;
    } rows[] = {
        {main, QAccessible::Window, "Setup"}, {other.get(), QAccessible::Dialog, "Relay Enabling"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Of(row.form), nullptr);
        EXPECT_EQ(Of(row.form)->role(), row.role);
        EXPECT_EQ(Of(row.form)->text(QAccessible::Name), QString::fromLatin1(row.name));
    }
    // Freeing the main form also clears Application's MainForm, so later tests start without one.
    TComponent::Free(main);
}

TEST(AccessibleWindows, AListIsNamedByWhatItSetsAndAPressOnAnItemChoosesIt)
{
    TForm form(nullptr);
    auto* list = new TComboBox(&form);
    list->SetParent(&form);
    list->SetStyle(csDropDownList);
    list->Items().SetStrings({QStringLiteral("Watchdog-Controlled"),
        QStringLiteral("Always De-Energized"), QStringLiteral("Always Energized")});
    // With item 0 chosen, the list's Value is that item's text.
    list->SetItemIndex(0);
    list->SetAccessibleName(QStringLiteral("Relay Enabling"));
    int changes = 0;
    list->OnChange = [&](TObject*) { ++changes; };
    form.Show();

    QAccessibleInterface* accessible = Of(list);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Relay Enabling"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Watchdog-Controlled"));
    ASSERT_EQ(accessible->childCount(), 3);
    // Items are children in list order, so child(2) is the third one, "Always Energized".
    QAccessibleInterface* energized = accessible->child(2);
    ASSERT_NE(energized, nullptr);
    EXPECT_EQ(energized->text(QAccessible::Name), QStringLiteral("Always Energized"));
    EXPECT_EQ(energized->parent(), accessible);
    EXPECT_EQ(accessible->indexOfChild(energized), 2);
    EXPECT_FALSE(energized->state().selected);

    // The press takes the same path as a person's choice: ItemIndex becomes 2, OnChange runs once
    // and the selected state moves from item 0 to item 2.
    energized->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(changes, 1) << "chosen as a person chooses: the list's change follows";
    EXPECT_TRUE(energized->state().selected);
    EXPECT_FALSE(accessible->child(0)->state().selected);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Always Energized"));

    EXPECT_EQ(accessible->child(3), nullptr);
    // Clearing the items invalidates the interface held for item 2: it offers no actions, a press
    // on it changes nothing, and Pick of an index past the end is ignored.
    list->Items().Clear();
    EXPECT_FALSE(energized->isValid()) << "an item that went is no longer there";
    EXPECT_TRUE(energized->actionInterface()->actionNames().isEmpty());
    energized->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(changes, 1);
    list->Pick(5);
    EXPECT_EQ(changes, 1) << "no item there to choose";
}
