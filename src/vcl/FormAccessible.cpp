/*
 * Asks the view's form for its role on each call; a view with no form keeps Qt's widget role.
 */
#include "vcl/FormAccessible.h"
#include "vcl/Form.h"
#include "vcl/FormView.h"

TFormAccessible::TFormAccessible(TFormView* view) : QAccessibleWidget(view, QAccessible::Window) { }

QAccessible::Role TFormAccessible::role() const
{
    const TWinControl* form = TWinControl::FromView(widget());
    return form ? form->AccessibleRole() : QAccessibleWidget::role();
}
