#pragma once
// The look of the layer's controls: Qt's Fusion style, with the metrics of the classic desktop
// the program's windows were laid out on where Fusion takes more room, so that every text
// shows whole in its control's designed size.
//
// A drop-down list has a 2-pixel frame and, inside it on the right, a 17-pixel arrow button
// (at 96 pixels per inch); the text field is the rest of the inside, and its text stands one
// pixel in from either side of it. Fusion's own list gives its arrow 19 pixels and its frame
// and padding 4, which leaves a 130-pixel list 103 pixels of text instead of 107.

#include <QProxyStyle>

class TClassicStyle : public QProxyStyle
{
public:
    TClassicStyle();

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    using QProxyStyle::unpolish;
    void unpolish(QWidget* widget) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override;

private:
    // The focus rectangle at rect, when control has the keyboard.
    void DrawFocusMark(const QStyleOption& control, const QRect& rect, QPainter* painter) const;
};
