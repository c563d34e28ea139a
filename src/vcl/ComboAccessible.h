#pragma once
// A drop-down list as assistive technology sees it: named by what it sets, with its items as
// children, the chosen one selected, each of which a press chooses as a person would. Qt's own
// names a list by its current item on this platform, and pressing an item there only moves the
// closed list's highlight.

#include <QAccessibleWidget>
#include <vector>

class QComboBox;
class TComboBox;

class TComboAccessible : public QAccessibleWidget
{
public:
    explicit TComboAccessible(TComboBox* list);
    ~TComboAccessible() override;
    TComboAccessible(const TComboAccessible&) = delete;
    TComboAccessible& operator=(const TComboAccessible&) = delete;

    // Null once the list has gone.
    TComboBox* List() const;
    QComboBox* Combo() const;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    // The items' interfaces, made as they are asked for; Qt holds them by these ids.
    mutable std::vector<QAccessible::Id> items_;
};
