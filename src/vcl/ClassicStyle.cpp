#include "vcl/ClassicStyle.h"
#include <QEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {
constexpr int FrameWidth = 2;
constexpr int ArrowButtonWidth = 17;
} // namespace

// Fusion everywhere, whatever the desktop's own style: the designed sizes fit the same texts
// on every desktop.
TClassicStyle::TClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

void TClassicStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (widget->isWindow())
        widget->installEventFilter(this);
}

void TClassicStyle::unpolish(QWidget* widget)
{
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

// Each time a window shows, Qt forgets that the keyboard moved in it and marks the focus only
// after the next Tab; this program's windows get the keyboard from its menu, its tour and
// clicks as often, and show it then too.
bool TClassicStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return QProxyStyle::eventFilter(watched, event);
}

void TClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Every other pixel of the rectangle's one-pixel edges, starting at its corner.
    const QRect& r = option->rect;
    const QBrush dots(option->palette.color(QPalette::WindowText), Qt::Dense4Pattern);
    painter->save();
    painter->setBrushOrigin(r.topLeft());
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), dots);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), dots);
    painter->restore();
}

// Fusion marks a focused button or drop-down list by its outline alone, which the default
// button has as well; the dotted rectangle inside tells them apart.
void TClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton)
        DrawFocusMark(*option, subElementRect(SE_PushButtonFocusRect, option, widget), painter);
}

void TClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control == CC_ComboBox && combo && !combo->editable)
        DrawFocusMark(
            *option, subControlRect(control, option, SC_ComboBoxEditField, widget), painter);
}

void TClassicStyle::DrawFocusMark(
    const QStyleOption& control, const QRect& rect, QPainter* painter) const
{
    if (!(control.state & State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(control);
    focus.rect = rect;
    drawPrimitive(PE_FrameFocusRect, &focus, painter, nullptr);
}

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
