/*
 * Declares the status bar control and its panels: each panel comes from AddPanel and wraps one
 * label, and the bar owns panels through unique pointers, so a returned reference stays valid as
 * more are added.
 */
#pragma once
// A status bar with text panels.

#include "vcl/WinControl.h"
#include <memory>
#include <vector>

class QLabel;
class QStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel
{
public:
    explicit TStatusPanel(QLabel* label) : label_(label) { }
    void SetBevel(TStatusPanelBevel value);

private:
    QLabel* label_;
};

class TStatusBar : public TWinControl
{
    VCL_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanel& AddPanel();

private:
    QStatusBar* Bar() const;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};
