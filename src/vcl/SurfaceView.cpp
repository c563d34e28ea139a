/*
 * A widget that passes its paint events and its mouse presses, releases and double-clicks to the
 * windowed control it belongs to, found by walking up from this widget through
 * TWinControl::FromView. Events with no such control are dropped, and the mouse handlers run
 * inside Application->Guard.
 */
#include "vcl/SurfaceView.h"
#include "vcl/Application.h"
#include "vcl/WinControl.h"
#include <QMouseEvent>
#include <QPainter>

TSurfaceView::TSurfaceView(QWidget* parent) : QWidget(parent)
{
    // The back buffer covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TSurfaceView::paintEvent(QPaintEvent* event)
{
    TWinControl* control = TWinControl::FromView(this);
    // A control that is being destroyed is not painted.
    if (!control || control->Destroying())
        return;
    QPainter painter(this);
    control->PaintSurface(painter, event->region());
}

void TSurfaceView::mousePressEvent(QMouseEvent* event)
{
    if (TWinControl* control = TWinControl::FromView(this))
        Application->Guard([&] { control->SurfaceMousePress(event); });
}

void TSurfaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (TWinControl* control = TWinControl::FromView(this))
        Application->Guard([&] { control->SurfaceMouseRelease(event); });
}

void TSurfaceView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (TWinControl* control = TWinControl::FromView(this))
        Application->Guard([&] { control->SurfaceDoubleClick(event); });
}
