#pragma once
// Helpers for tests of the component layer and the controls built on it.

#include "vcl/Application.h"
#include "vcl/Types.h"
#include <QImage>
#include <deque>
#include <ostream>
#include <vector>

// Lets GoogleTest print Qt strings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class TControl;
class TWinControl;

namespace VclTesting {

// Answers the application's message boxes for as long as it lives: each box is recorded and
// answered with the next queued answer (IDOK when none is queued). Outside its lifetime a box
// is a test failure.
class MessageBoxRecorder
{
public:
    struct Box
    {
        String Text;
        String Caption;
        unsigned Flags;
    };
    explicit MessageBoxRecorder(std::deque<int> answers = {});
    ~MessageBoxRecorder();
    const std::vector<Box>& Shown() const { return shown_; }

private:
    std::vector<Box> shown_;
    std::deque<int> answers_;
    TMessageBoxHandler previous_;
};

// Makes unexpected message boxes fail the running test; called once by the test main.
void FailOnUnexpectedMessageBoxes();

// Runs a whole paint pass of control's client area and returns its pixels: for a control that
// keeps a back buffer, what the pass put there; for another, what it shows with its children.
QImage Render(TWinControl* control);
// The pixels of control's client area as the window system shows them now, without a paint.
QImage Shown(TWinControl* control);
// The pixels of a control as its parent's last paint pass left them (paints first).
QImage RenderControl(TControl* control);
// The pixel at (x, y) of an image as 0x00BBGGRR.
TColor PixelAt(const QImage& image, int x, int y);

// Handles pending events, then runs the idle work (pointer tracking, OnIdle) once.
void ProcessEventsAndIdle();

// The ways the keyboard comes to a control: the layer's SetFocus, as the menu and the tour give
// it; Tab, pressed until it gets there; a click into the control's middle.
enum class FocusRoute { SetFocus, Tab, Click };
const char* RouteName(FocusRoute route);
inline void PrintTo(FocusRoute route, std::ostream* out)
{
    *out << RouteName(route);
}
// Gives control the keyboard the given way; Tab starts from whichever control has it now.
void GiveFocus(TWinControl* control, FocusRoute route);
// A control as it paints itself now, with its child windows (a text box's text, its scroll bar).
QImage Look(TWinControl* control);

} // namespace VclTesting
