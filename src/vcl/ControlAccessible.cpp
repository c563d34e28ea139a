/*
 * Ties the layer's controls into Qt accessibility. A factory installed once builds interfaces for
 * surface views, form views and combo box widgets. Each windowless control gets one
 * TGraphicAccessible, cached by control in a static map, which ForgetAccessible detaches and
 * deletes when the control goes. A surface lists its visible windowless children first and then
 * its widgets, so the widget children's indices are offset by the number of those graphics.
 */
#include "vcl/ControlAccessible.h"
#include "vcl/ComboAccessible.h"
#include "vcl/ComboBox.h"
#include "vcl/FormAccessible.h"
#include "vcl/FormView.h"
#include "vcl/SurfaceView.h"
#include "vcl/WinControl.h"
#include <QHash>
#include <QWidget>

namespace {
// The interfaces made for windowless controls, by control. Qt owns them once registered.
QHash<const TControl*, QAccessible::Id>& Registered()
{
    static QHash<const TControl*, QAccessible::Id> registered;
    return registered;
}

QAccessibleInterface* ViewFactory(const QString&, QObject* object)
{
    if (auto* surface = dynamic_cast<TSurfaceView*>(object))
        return new TSurfaceAccessible(surface);
    if (auto* window = dynamic_cast<TFormView*>(object))
        return new TFormAccessible(window);
    if (auto* view = dynamic_cast<QWidget*>(object))
        if (auto* list = dynamic_cast<TComboBox*>(TWinControl::FromView(view));
            list && list->View() == view)
            return new TComboAccessible(list);
    // Returning null lets Qt build the interface its own way.
    return nullptr;
}
} // namespace

QAccessibleInterface* AccessibleOf(TControl* control)
{
    if (control->IsWindowed())
        return QAccessible::queryAccessibleInterface(static_cast<TWinControl*>(control)->View());
    auto& registered = Registered();
    auto it = registered.constFind(control);
    if (it != registered.constEnd())
        return QAccessible::accessibleInterface(it.value());
    auto* accessible = new TGraphicAccessible(control);
    registered.insert(control, QAccessible::registerAccessibleInterface(accessible));
    return accessible;
}

void ForgetAccessible(TControl* control)
{
    auto& registered = Registered();
    auto it = registered.find(control);
    if (it == registered.end())
        return;
    // The control is detached before the interface is deleted, so nothing queried during the
    // deletion reaches the departing control.
    if (auto* accessible
        = static_cast<TGraphicAccessible*>(QAccessible::accessibleInterface(it.value())))
        accessible->Detach();
    QAccessible::deleteAccessibleInterface(it.value());
    registered.erase(it);
}

void InstallAccessibility()
{
    QAccessible::installFactory(ViewFactory);
}

QWindow* TGraphicAccessible::window() const
{
    if (!control_ || !control_->Parent())
        return nullptr;
    // A windowless control has no window of its own; it reports the window that holds its parent's
    // client view.
    return control_->Parent()->ClientView()->window()->windowHandle();
}

QAccessibleInterface* TGraphicAccessible::parent() const
{
    return control_ && control_->Parent()
        ? QAccessible::queryAccessibleInterface(control_->Parent()->ClientView())
        : nullptr;
}

QString TGraphicAccessible::text(QAccessible::Text kind) const
{
    if (!control_)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return control_->AccessibleName();
    case QAccessible::Description:
        return control_->AccessibleDescription();
    default:
        return {};
    }
}

QRect TGraphicAccessible::rect() const
{
    if (!control_)
        return {};
    // The rectangle is in screen coordinates, from the control's own client origin, with the
    // control's outer width and height.
    const TPoint origin = control_->ClientToScreen({0, 0});
    return QRect(origin.X, origin.Y, control_->Width(), control_->Height());
}

QAccessible::Role TGraphicAccessible::role() const
{
    return control_ ? control_->AccessibleRole() : QAccessible::NoRole;
}

QAccessible::State TGraphicAccessible::state() const
{
    QAccessible::State state;
    if (control_)
        control_->AccessibleState(state);
    else
        state.invalid = true;
    return state;
}

QStringList TGraphicAccessible::actionNames() const
{
    // Only enabled controls in the Button or CheckBox role offer a press; every other role has no
    // actions.
    const bool pressable = control_ && control_->Enabled()
        && (control_->AccessibleRole() == QAccessible::Button
            || control_->AccessibleRole() == QAccessible::CheckBox);
    return pressable ? QStringList {pressAction()} : QStringList {};
}

void TGraphicAccessible::doAction(const QString& actionName)
{
    // The second check comes from actionNames, which is empty when control_ is null, so
    // AccessiblePress is never reached on a detached interface.
    if (actionName == pressAction() && actionNames().contains(actionName))
        control_->AccessiblePress();
}

TSurfaceAccessible::TSurfaceAccessible(QWidget* surface)
    : QAccessibleWidget(surface, QAccessible::Client)
{
}

TWinControl* TSurfaceAccessible::Control() const
{
    return TWinControl::FromView(widget());
}

std::vector<TControl*> TSurfaceAccessible::Graphics() const
{
    std::vector<TControl*> graphics;
    if (TWinControl* control = Control())
        for (int i = 0; i < control->ControlCount(); ++i)
            if (TControl* child = control->Controls(i); !child->IsWindowed() && child->Visible())
                graphics.push_back(child);
    return graphics;
}

int TSurfaceAccessible::childCount() const
{
    // Two visible graphics and three widget children give 5.
    return static_cast<int>(Graphics().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* TSurfaceAccessible::child(int index) const
{
    const std::vector<TControl*> graphics = Graphics();
    if (index < 0)
        return nullptr;
    if (index < static_cast<int>(graphics.size()))
        return AccessibleOf(graphics[index]);
    // With two graphics, index 3 asks the widget base for its child 1.
    return QAccessibleWidget::child(index - static_cast<int>(graphics.size()));
}

int TSurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<TControl*> graphics = Graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (AccessibleOf(graphics[i]) == child)
            return static_cast<int>(i);
    const int index = QAccessibleWidget::indexOfChild(child);
    // Widget indices are shifted past the graphics, matching child(); widget 0 after two graphics
    // is 2.
    return index < 0 ? -1 : index + static_cast<int>(graphics.size());
}

QAccessibleInterface* TSurfaceAccessible::childAt(int x, int y) const
{
    if (TWinControl* control = Control()) {
        // ControlAtPos works in client coordinates, while Qt gives screen ones.
        const TPoint local = control->ScreenToClient({x, y});
        if (TControl* child = control->ControlAtPos(local, true))
            return AccessibleOf(child);
    }
    // With no control at the point, the widget base searches its own children.
    return QAccessibleWidget::childAt(x, y);
}
