#pragma once
// Accessibility of the layer's controls through Qt's: windowless controls, which have no widget
// of their own, appear as children of their parent's surface.

#include "vcl/LeafAccessible.h"
#include <QAccessibleWidget>
#include <vector>

class TControl;
class TWinControl;

// The interface assistive technology reaches a control by; null for a control that has none.
QAccessibleInterface* AccessibleOf(TControl* control);
// Drops the interface of a control that goes away.
void ForgetAccessible(TControl* control);
// Makes the surfaces of windowed controls show their windowless children, the forms' windows
// tell what kind of window they are and the drop-down lists what they set; once, at start.
void InstallAccessibility();
// Tells assistive technology of a change; Qt passes it on only when one listens. It has a
// translation unit of its own, so that tests can link in one that also records what is told.
void Announce(QAccessibleEvent& event);

// A windowless control, seen as a child of its parent's surface.
class TGraphicAccessible : public TLeafAccessible
{
public:
    explicit TGraphicAccessible(TControl* control) : control_(control) { }

    bool isValid() const override { return control_ != nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    void Detach() { control_ = nullptr; }

private:
    TControl* control_;
};

// The surface of a windowed control: its windowless children first, then its widgets.
class TSurfaceAccessible : public QAccessibleWidget
{
public:
    explicit TSurfaceAccessible(QWidget* surface);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TWinControl* Control() const;
    // The windowless children that are shown, in child order.
    std::vector<TControl*> Graphics() const;
};
