#include "vcl/ClassicStyle.h"
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace {
constexpr int FrameWidth = 2;
constexpr int ArrowButtonWidth = 17;
} // namespace

// Fusion everywhere, whatever the desktop's own style: the designed sizes fit the same texts
// on every desktop.
TClassicStyle::TClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

QRect TClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl part, const QWidget* widget) const
{
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect inside = option->rect.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    QRect arrow = inside;
    arrow.setLeft(inside.right() + 1 - ArrowButtonWidth);
    QRect field = inside;
    field.setRight(arrow.left() - 1);
    return visualRect(option->direction, option->rect, part == SC_ComboBoxArrow ? arrow : field);
}
