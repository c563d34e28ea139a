/*
 * Hosts a form's top-level window: an optional menu bar across the top and a surface child filling
 * the rest. Window events go on to the form. Resizes and moves report the new geometry, closing
 * and key presses go through the form, and activation changes go to Screen. Each call into the
 * form or Screen runs under Application->Guard.
 */
#include "vcl/FormView.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/Screen.h"
#include "vcl/SurfaceView.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

TFormView::TFormView() : client_(new TSurfaceView(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating); // the layer activates windows itself
}

TCustomForm* TFormView::Form() const
{
    return static_cast<TCustomForm*>(TWinControl::FromView(this));
}

QMenuBar* TFormView::EnsureMenuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // The bar stays inside the window, so MenuBarHeight and Layout account for its height.
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
        // Laid out at once, so the client moves down by the bar's height.
        Layout();
    }
    return menuBar_;
}

int TFormView::MenuBarHeight() const
{
    return menuBar_ ? menuBar_->heightForWidth(width()) : 0;
}

void TFormView::Layout()
{
    const int bar = MenuBarHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), bar);
    // Example: a 400x300 window with a 22-pixel bar puts the client at y 22, sized 400x278.
    client_->setGeometry(0, bar, width(), height() - bar);
}

void TFormView::resizeEvent(QResizeEvent*)
{
    Layout();
    if (TCustomForm* form = Form())
        Application->Guard([form] { form->ViewGeometryChanged(); });
}

void TFormView::moveEvent(QMoveEvent*)
{
    if (TCustomForm* form = Form())
        Application->Guard([form] { form->ViewGeometryChanged(); });
}

void TFormView::closeEvent(QCloseEvent* event)
{
    // The form decides: it hides itself, or ends the program when it is the main window.
    event->ignore();
    if (TCustomForm* form = Form())
        Application->Guard([form] { form->Close(); });
}

void TFormView::keyPressEvent(QKeyEvent* event)
{
    TCustomForm* form = Form();
    bool handled = false;
    if (form)
        Application->Guard([&] { handled = form->Perform(CM_DIALOGKEY, event->key()) != 0; });
    // A key no control acted on goes on to QWidget's default handling.
    if (!handled)
        QWidget::keyPressEvent(event);
}

void TFormView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && Screen)
        Application->Guard([] { Screen->PlatformActivationChanged(); });
    QWidget::changeEvent(event);
}
