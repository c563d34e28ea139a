/*
 * Each item interface holds its list's interface and a fixed position, and every query reads the
 * live widget at that position. An item whose position has reached past the current count reports
 * itself invalid, returns empty text, has its invalid state set and offers no actions.
 */
#include "vcl/ComboItemAccessible.h"
#include "vcl/ComboAccessible.h"
#include "vcl/ComboBox.h"
#include <QComboBox>

bool TComboItemAccessible::isValid() const
{
    return list_->isValid() && index_ < list_->childCount();
}

QWindow* TComboItemAccessible::window() const
{
    return list_->window();
}

QAccessibleInterface* TComboItemAccessible::parent() const
{
    return list_;
}

QString TComboItemAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return list_->Combo()->itemText(index_);
}

QRect TComboItemAccessible::rect() const
{
    // The closed list shows its chosen item only, where the list stands.
    return list_->rect();
}

QAccessible::State TComboItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QComboBox* combo = list_->Combo();
    state.selectable = true;
    state.selected = combo->currentIndex() == index_;
    // Only the chosen item counts as visible, since the closed list shows that one alone; the
    // others report invisible even while the list is shown.
    state.invisible = !combo->isVisible() || !state.selected;
    state.disabled = !combo->isEnabled();
    return state;
}

QStringList TComboItemAccessible::actionNames() const
{
    return isValid() && list_->Combo()->isEnabled() ? QStringList {pressAction()} : QStringList {};
}

void TComboItemAccessible::doAction(const QString& actionName)
{
    // Goes through actionNames, so a press on an invalid item or a disabled list does nothing.
    if (actionName != pressAction() || !actionNames().contains(actionName))
        return;
    // List() gives null once the list control has gone; Pick then raises OnChange as a user's
    // choice would.
    if (TComboBox* list = list_->List())
        list->Pick(index_);
}
