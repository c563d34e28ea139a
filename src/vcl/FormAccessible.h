#pragma once
// A form's top-level window as assistive technology sees it: a frame for the main window, a
// dialog for the others, named by its caption. A screen reader announces a window that comes
// up by that role; Qt's default for a plain widget, a client area, says nothing.

#include <QAccessibleWidget>

class TFormView;

class TFormAccessible : public QAccessibleWidget
{
public:
    explicit TFormAccessible(TFormView* view);

    // Asked each time: the application learns which form is its main one only once that
    // form has been built, and Qt may ask earlier.
    QAccessible::Role role() const override;
};
