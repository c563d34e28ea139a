/*
 * Offers only the action interface; every other interface type gives null.
 */
#include "vcl/LeafAccessible.h"

void* TLeafAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}
