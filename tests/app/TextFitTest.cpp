// Every text of the program's fixed-size controls shows whole at its designed size: the main
// window, both popups, the help window and the technical-support window, with the fonts that
// stand in for the designed ones on this machine.
#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/SetupSupporter.h"
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/Screen.h"
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// How much room a roomy copy of a control has beyond the designed one.
constexpr int Room = 200;

// The pixels that the text changes, as a picture of their own: the two paints differ only by
// the text, and the difference is cut to its bounding box, so that where the control puts the
// text does not matter.
QImage TextShape(const QImage& withText, const QImage& withoutText)
{
    QRect bounds;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != withoutText.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    QImage shape(bounds.size(), QImage::Format_Mono);
    shape.fill(0);
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x)
            if (withText.pixel(bounds.x() + x, bounds.y() + y)
                != withoutText.pixel(bounds.x() + x, bounds.y() + y))
                shape.setPixel(x, y, 1);
    return shape;
}

// A control as it shows a text, or none, at the width (and extra height) given.
using TPaintWithText = std::function<QImage(bool text, int width, int extraHeight)>;

// The text shows whole when it makes the same shape in the designed control as in a copy of
// ample room.
void ExpectWhole(const TControl* control, const String& text, int designedWidth,
    int roomyExtraHeight, const TPaintWithText& paint)
{
    const QImage designed
        = TextShape(paint(true, designedWidth, 0), paint(false, designedWidth, 0));
    const QImage roomy = TextShape(paint(true, designedWidth + Room, roomyExtraHeight),
        paint(false, designedWidth + Room, roomyExtraHeight));
    EXPECT_FALSE(roomy.isNull()) << "no text drawn";
    EXPECT_TRUE(designed == roomy)
        << control->GetParentForm()->Caption().toStdString() << " / "
        << control->Name().toStdString() << ": \"" << text.toStdString() << "\" is cut ("
        << designed.width() << " x " << designed.height() << " pixels of " << roomy.width() << " x "
        << roomy.height() << ")";
}

// A windowed control's own pixels at a width; its height stays, as its look depends on it.
QImage Grab(TWinControl* control, int width)
{
    const TRect bounds = control->BoundsRect();
    control->SetBounds(bounds.Left, bounds.Top, width, bounds.Height());
    QImage image = control->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return image;
}

void CheckComboBox(TComboBox* box)
{
    const int selected = box->ItemIndex();
    for (int i = 0; i < box->Items().Count(); ++i) {
        ExpectWhole(box, box->Items().Get(i), box->Width(), 0, [&](bool text, int width, int) {
            box->SetItemIndex(text ? i : -1);
            return Grab(box, width);
        });
    }
    box->SetItemIndex(selected);
}

void CheckButton(TButton* button)
{
    const String caption = button->Caption();
    ExpectWhole(button, caption, button->Width(), 0, [&](bool text, int width, int) {
        button->SetCaption(text ? caption : String());
        return Grab(button, width);
    });
    button->SetCaption(caption);
}

// A label paints on its parent's surface; here it paints alone into a picture of its size.
void CheckLabel(TLabel* label)
{
    const String caption = label->Caption();
    const TRect bounds = label->BoundsRect();
    ExpectWhole(label, caption, bounds.Width(), 20, [&](bool text, int width, int extraHeight) {
        label->SetCaption(text ? caption : String());
        label->SetBounds(bounds.Left, bounds.Top, width, bounds.Height() + extraHeight);
        QImage image(label->Width(), label->Height(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        label->PaintIn(image, QRect(label->Left(), label->Top(), label->Width(), label->Height()),
            QPoint(label->Left(), label->Top()));
        return image;
    });
    label->SetCaption(caption);
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

// Every control of a window, inner ones included, that shows a text of its own.
int CheckTexts(TWinControl* parent)
{
    int checked = 0;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (auto* combo = ClassNamed<TComboBox>(control))
            CheckComboBox(combo);
        else if (auto* button = ClassNamed<TButton>(control))
            CheckButton(button);
        else if (auto* label = ClassNamed<TLabel>(control))
            CheckLabel(label);
        else if (control->IsWindowed())
            checked += CheckTexts(static_cast<TWinControl*>(control));
        else
            continue;
        ++checked;
    }
    return checked;
}

} // namespace

TEST(ProgramTexts, ShowWholeInEveryFixedSizeControlOfEveryWindow)
{
    ASSERT_EQ(Application->MainForm(), nullptr);
    auto* form = Application->CreateForm<TMainForm>();
    form->Show();
    VclTesting::ProcessEventsAndIdle(); // the help and support windows are built
    for (TBoardHighlight* marker : {form->ConnectHighlight, form->EnableHighlight})
        marker->Perform(CM_MOUSEENTER, 0); // the popups are built, with the panels in them
    ASSERT_NE(form->SetSup->HelpForm(), nullptr);

    QStringList windows;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* window = Screen->Forms(i);
        windows << window->Caption();
        EXPECT_GT(CheckTexts(window), 0) << window->Caption().toStdString();
    }
    EXPECT_EQ(windows,
        (QStringList {"Setup", "Instructions for Settings utility", "Technical Support",
            "Connecting The Watchdog", "Relay Enabling"}));
    Application->OnIdle = nullptr;
    TComponent::Free(form);
}
