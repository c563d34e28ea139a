/*
 * Gives tests of the component layer their helpers: a message box handler swapped into the
 * application object, pixel captures of controls, a pump for events and idle work, and ways to
 * move the keyboard focus. A recorder saves the handler it replaces and puts it back when
 * destroyed, so recorders nest; FailOnUnexpectedMessageBoxes installs the handler at the bottom of
 * that stack.
 */
#include "support/VclTesting.h"
#include "vcl/Control.h"
#include "vcl/WinControl.h"
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace VclTesting {

// previous_ is taken in the initializer list, before the body replaces the handler, so the
// destructor can restore exactly what was there.
MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers)
    : answers_(std::move(answers)), previous_(Application->MessageBoxHandler)
{
    Application->MessageBoxHandler
        = [this](const String& text, const String& caption, unsigned flags) {
              shown_.push_back({text, caption, flags});
              if (answers_.empty())
                  return IDOK;
              const int answer = answers_.front();
              answers_.pop_front();
              return answer;
          };
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Application->MessageBoxHandler = previous_;
}

void FailOnUnexpectedMessageBoxes()
{
    Application->MessageBoxHandler = [](const String& text, const String& caption, unsigned) {
        ADD_FAILURE() << "unexpected message box \"" << caption.toStdString()
                      << "\": " << text.toStdString();
        return IDOK;
    };
}

QImage Render(TWinControl* control)
{
    QWidget* surface = control->ClientView();
    if (!control->KeepsBackBuffer())
        return surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Without its child widgets: the control's own paint pass, its windowless children
    // included and its windowed ones left out, as its back buffer holds it.
    const qreal ratio = surface->devicePixelRatioF();
    QImage pixels(surface->size() * ratio, QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    surface->render(&pixels, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return pixels;
}

QImage Shown(TWinControl* control)
{
    QWidget* surface = control->ClientView();
    QWidget* window = surface->window();
    const QPoint origin = surface->mapTo(window, QPoint());
    const QPixmap shown = window->screen()->grabWindow(
        window->winId(), origin.x(), origin.y(), surface->width(), surface->height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RenderControl(TControl* control)
{
    const QImage parent = Render(control->Parent());
    // The crop uses the control's position inside its parent, so a windowless control is read from
    // its parent's paint pass.
    return parent.copy(control->Left(), control->Top(), control->Width(), control->Height());
}

TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    // Red goes into the low byte: pure red (255, 0, 0) becomes 0x000000FF.
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void ProcessEventsAndIdle()
{
    // Events are handled both before and after the idle work, so anything the idle work posts is
    // delivered before this returns.
    QCoreApplication::processEvents();
    Application->Idle();
    QCoreApplication::processEvents();
}

const char* RouteName(FocusRoute route)
{
    switch (route) {
    case FocusRoute::SetFocus:
        return "SetFocus";
    case FocusRoute::Tab:
        return "Tab";
    case FocusRoute::Click:
        return "Click";
    }
    // This is reached only for a value outside the enum.
    return "";
}

void GiveFocus(TWinControl* control, FocusRoute route)
{
    QWidget* view = control->View();
    switch (route) {
    case FocusRoute::SetFocus:
        control->SetFocus();
        break;
    case FocusRoute::Tab:
        // Around a window's tab order once at most.
        for (int i = 0; i < 20 && !view->hasFocus() && QApplication::focusWidget(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case FocusRoute::Click:
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        // A drop-down list opens on the click; Escape closes it, and its window activates again
        // as a window system activates it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            view->window()->activateWindow();
        }
        break;
    }
    QCoreApplication::processEvents();
}

QImage Look(TWinControl* control)
{
    return control->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace VclTesting
