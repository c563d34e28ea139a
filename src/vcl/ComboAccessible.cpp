/*
 * Gives a drop-down list's widget an accessible interface whose Value text is the current text and
 * whose children are one item interface per entry. Each item interface is made on first request
 * and registered with Qt by id, and the destructor deletes all of them. An id in items_ whose
 * position is at or past the current count stays stored, and indexOfChild reports -1 for it.
 */
#include "vcl/ComboAccessible.h"
#include "vcl/ComboBox.h"
#include "vcl/ComboItemAccessible.h"
#include <QComboBox>

TComboAccessible::TComboAccessible(TComboBox* list)
    : QAccessibleWidget(list->Combo(), QAccessible::ComboBox)
{
}

TComboAccessible::~TComboAccessible()
{
    for (QAccessible::Id id : items_)
        QAccessible::deleteAccessibleInterface(id);
}

TComboBox* TComboAccessible::List() const
{
    return dynamic_cast<TComboBox*>(TWinControl::FromView(widget()));
}

QComboBox* TComboAccessible::Combo() const
{
    return static_cast<QComboBox*>(widget());
}

QString TComboAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return Combo()->currentText();
    return QAccessibleWidget::text(kind);
}

int TComboAccessible::childCount() const
{
    return Combo()->count();
}

QAccessibleInterface* TComboAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills every gap up to index, so items_[i] is always the interface for position i; asking
    // first for child 3 registers items 0 to 3.
    while (static_cast<int>(items_.size()) <= index)
        items_.push_back(QAccessible::registerAccessibleInterface(new TComboItemAccessible(
            const_cast<TComboAccessible*>(this), static_cast<int>(items_.size()))));
    return QAccessible::accessibleInterface(items_[index]);
}

int TComboAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (QAccessible::accessibleInterface(items_[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}
