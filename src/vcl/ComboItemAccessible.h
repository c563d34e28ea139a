#pragma once
// One item of a drop-down list, for assistive technology: its text, whether it is the chosen
// one, and a press that chooses it.

#include <QAccessibleInterface>

class TComboAccessible;

class TComboItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TComboItemAccessible(TComboAccessible* list, int index) : list_(list), index_(index) { }

    // False once the item or its list has gone.
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TComboAccessible* list_;
    int index_;
};
