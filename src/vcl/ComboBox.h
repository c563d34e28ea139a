#pragma once
// A drop-down list. OnChange fires only when the user picks an item, never for code.

#include "vcl/Strings.h"
#include "vcl/WinControl.h"
#include <memory>

class QComboBox;

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl
{
    VCL_CLASS(TComboBox, TWinControl)
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings& Items() { return *items_; }
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int value);
    // Chooses the item as the user does, so OnChange follows; an index outside the items
    // chooses nothing.
    void Pick(int index);
    void SetStyle(TComboBoxStyle value);
    // The rows take the height Qt gives them for the font; the definition's value goes unused.
    void SetItemHeight(int) { }

    TNotifyEvent OnChange;

    QComboBox* Combo() const;

private:
    std::unique_ptr<TStrings> items_;
};
