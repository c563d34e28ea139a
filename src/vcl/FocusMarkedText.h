#pragma once
// A text box that shows it has the keyboard by the style's focus rectangle just inside its
// frame. A read-only box shows no caret, and a caret would blink: the rectangle stays, so the
// focus shows at every moment.

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

template<class Editor> class TFocusMarkedText : public Editor
{
protected:
    void paintEvent(QPaintEvent* event) override
    {
        Editor::paintEvent(event);
        if (!this->hasFocus())
            return;
        QWidget* text = this->viewport();
        QPainter painter(text);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = text->rect().adjusted(1, 1, -1, -1);
        this->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    // Scrolling moves the viewport's pixels, the mark's with the text's.
    void scrollContentsBy(int dx, int dy) override
    {
        Editor::scrollContentsBy(dx, dy);
        if (this->hasFocus())
            this->viewport()->update();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Editor::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Editor::focusOutEvent(event);
        this->viewport()->update();
    }
};
