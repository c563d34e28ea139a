#pragma once
// One item of a drop-down list, for assistive technology: its text, whether it is the chosen
// one, and a press that chooses it.

#include "vcl/LeafAccessible.h"

class TComboAccessible;

class TComboItemAccessible : public TLeafAccessible
{
public:
    TComboItemAccessible(TComboAccessible* list, int index) : list_(list), index_(index) { }

    // False once the item or its list has gone.
    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TComboAccessible* list_;
    int index_;
};
