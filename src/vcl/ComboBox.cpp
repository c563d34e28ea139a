/*
 * Wraps a QComboBox as a windowed control whose Items read and write the widget's entries directly
 * through a private TStrings adapter. OnChange is raised only from the widget's activated signal,
 * which Qt sends for a user's choice. SetItemIndex changes the selection without it, while Pick
 * sets the index and emits activated itself, so the handler runs as it would for the user.
 */
#include "vcl/ComboBox.h"
#include "vcl/Application.h"
#include "vcl/SysUtils.h"
#include <QComboBox>

namespace {
// The combo box's items, read and written in the widget itself.
class TComboBoxStrings : public TStrings
{
public:
    explicit TComboBoxStrings(QComboBox* combo) : combo_(combo) { }
    int Count() const override { return combo_->count(); }
    String Get(int index) const override
    {
        CheckIndex(index, Count());
        return combo_->itemText(index);
    }
    void Put(int index, const String& value) override
    {
        CheckIndex(index, Count());
        combo_->setItemText(index, value);
    }
    void Insert(int index, const String& value) override
    {
        // The bound is Count() + 1 so that index == Count() is accepted and appends after the last
        // item.
        CheckIndex(index, Count() + 1);
        // A list without a selection keeps none when items arrive.
        const bool noneSelected = combo_->currentIndex() < 0;
        combo_->insertItem(index, value);
        // Qt makes the first item added to an empty list current, so the index is put back to -1
        // and ItemIndex keeps reporting no selection.
        if (noneSelected)
            combo_->setCurrentIndex(-1);
    }
    void Clear() override { combo_->clear(); }

private:
    QComboBox* combo_;
};
} // namespace

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner, new QComboBox), items_(std::make_unique<TComboBoxStrings>(Combo()))
{
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    QObject::connect(Combo(), &QComboBox::activated, [this] {
        Application->Guard([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

TComboBox::~TComboBox() = default;

QComboBox* TComboBox::Combo() const
{
    return static_cast<QComboBox*>(View());
}

int TComboBox::ItemIndex() const
{
    return Combo()->currentIndex();
}

void TComboBox::SetItemIndex(int value)
{
    // Any out-of-range value clears the selection; with 3 items, 7 or -5 both become -1.
    Combo()->setCurrentIndex(value >= 0 && value < Combo()->count() ? value : -1);
}

void TComboBox::Pick(int index)
{
    // Returns before emitting activated, so OnChange never fires for an index outside the items.
    if (index < 0 || index >= Combo()->count())
        return;
    Combo()->setCurrentIndex(index);
    emit Combo()->activated(index);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    Combo()->setEditable(value == csDropDown);
}
