/*
 * Sends an accessibility event to Qt's accessibility system.
 */
#include "vcl/ControlAccessible.h"

void Announce(QAccessibleEvent& event)
{
    QAccessible::updateAccessibility(&event);
}
