/*
 * Tests for forms and the program around them. They cover how a menu bar counts in a form's size,
 * how OnClose decides whether a window hides, and how activation moves as forms show and hide.
 * They also cover the order of OnEnter and OnExit along the parent chain, mouse enter and leave
 * across overlapping windows, the menu bar's contents and check marks, exceptions escaping a click
 * handler, and which button Enter, Escape and Space click. Each test builds its own forms on the
 * stack. Events are recorded as strings into a Log, by LoggingForm and by LoggingGraphic below,
 * and the whole Log is compared at the end.
 */
#include "vcl/Form.h"
#include "support/LoggingForm.h"
#include "support/VclTesting.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CustomPanel.h"
#include "vcl/GraphicControl.h"
#include "vcl/Menu.h"
#include "vcl/Screen.h"
#include "vcl/SysUtils.h"
#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using VclTesting::MessageBoxRecorder;
using VclTesting::ProcessEventsAndIdle;

namespace {
using VclTesting::Log;
using VclTesting::LoggingForm;

// Windowless control named "Spot" that records mouse enter and leave into a shared Log as "Spot
// enter" and "Spot leave".
class LoggingGraphic : public TGraphicControl
{
    VCL_CLASS(LoggingGraphic, TGraphicControl)
public:
    // Only a reference to the log is kept, so the Log must outlive the control; in the test the
    // Log is declared before the forms that own the control, so it is destroyed after them.
    LoggingGraphic(TWinControl* parent, Log& log) : TGraphicControl(parent), log_(log)
    {
        SetName(QStringLiteral("Spot"));
        SetParent(parent);
    }
    void WndProc(TMessage& message) override
    {
        // Only the two tracking messages are caught; every other message goes through
        // TGraphicControl::WndProc unchanged.
        if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
            log_.push_back(Name() + (message.Msg == CM_MOUSEENTER ? " enter" : " leave"));
            return; // handled here: not passed on to the parent
        }
        TGraphicControl::WndProc(message);
    }

private:
    Log& log_;
};
} // namespace

TEST(Form, OuterSizeIncludesTheMenuBarAndClientSizeExcludesIt)
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption(QStringLiteral("&File"));
    menu->Items()->Add(file);
    form.SetMenu(menu);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.Width(), 300); // the offscreen platform adds no frame
    EXPECT_GT(form.Height(), 200);
    // The gap between outer and client height must equal the view's extra height over the 200
    // client pixels, that is, the menu bar's height.
    EXPECT_EQ(form.Height() - form.ClientHeight(), form.View()->height() - 200);
}

TEST(Form, CloseRunsOnCloseThenHidesUnlessTheHandlerSaysNone)
{
    TForm form(nullptr);
    form.Show();
    // The handler captures answer by reference, so each Close sees the value set just before it.
    TCloseAction answer = caHide;
    int closes = 0;
    form.OnClose = [&](TObject* sender, TCloseAction& action) {
        // Counts only calls whose sender is this form, so a wrong sender leaves closes short of 2.
        closes += sender == &form;
        EXPECT_TRUE(form.Visible()) << "OnClose runs before the window hides";
        action = answer;
    };
    // With caNone the form must stay visible even though OnClose ran.
    answer = caNone;
    form.Close();
    EXPECT_TRUE(form.Visible());
    answer = caHide;
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(closes, 2);
}

TEST(Form, ActivationMovesWithShowingAndHiding)
{
    Log log;
    LoggingForm a(log, "A"), b(log, "B");
    a.Show();
    b.Show();
    EXPECT_EQ(Screen->ActiveForm(), &b);
    b.Hide();
    EXPECT_EQ(Screen->ActiveForm(), &a);
    // Showing B first deactivates A, and hiding B gives activation back to A.
    EXPECT_EQ(log, (Log {"A active", "A inactive", "B active", "B inactive", "A active"}));
}

TEST(Form, FocusLeavesTheOldChainInnermostFirstAndEntersOutermostFirst)
{
    Log log;
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* inside = new TButton(&form);
    inside->SetParent(panel);
    auto* outside = new TButton(&form);
    outside->SetParent(&form);
    // Entries use the class name, so both buttons log "TButton" and only the position in the log
    // tells them apart.
    for (TWinControl* control : std::initializer_list<TWinControl*> {panel, inside, outside}) {
        control->OnEnter
            = [&log, control](TObject*) { log.push_back(control->ClassName() + " enter"); };
        control->OnExit
            = [&log, control](TObject*) { log.push_back(control->ClassName() + " exit"); };
    }
    form.Show();
    inside->SetFocus();
    EXPECT_EQ(log, (Log {"TPanel enter", "TButton enter"}));
    log.clear();
    outside->SetFocus();
    // Leaving inside exits inner to outer (button, then panel), and only then does outside enter;
    // the form itself logs nothing.
    EXPECT_EQ(log, (Log {"TButton exit", "TPanel exit", "TButton enter"}));
    EXPECT_EQ(form.ActiveControl(), outside);
    // Into a control from the one that holds it, and back: only the inner one enters and exits.
    panel->SetFocus();
    // Cleared after the panel has focus, so only the two moves between panel and child are
    // recorded.
    log.clear();
    inside->SetFocus();
    panel->SetFocus();
    // The panel neither exits nor enters, because focus stays within its chain both ways.
    EXPECT_EQ(log, (Log {"TButton enter", "TButton exit"}));
}

TEST(Pointer, TrackingSendsOneLeaveThenOneEnterAcrossOverlappingWindows)
{
    Log log;
    LoggingForm below(log, "Below"), above(log, "Above");
    // Below spans 100..400 by 100..300 and above spans 250..550 by 150..350, so they overlap in
    // 250..400 by 150..300.
    below.Place(Bounds(100, 100, 300, 200));
    above.Place(Bounds(250, 150, 300, 200));
    above.SetFormStyle(fsStayOnTop);
    auto* spot = new LoggingGraphic(&below, log);
    spot->SetBounds(10, 10, 40, 40);
    above.Show();
    below.Show(); // shown later, yet the stay-on-top window stays above it
    // Pending events from showing are processed and the log cleared, so only the cursor moves
    // below are recorded.
    ProcessEventsAndIdle();
    log.clear();

    // Each move processes events and idle time, so tracking runs once per position.
    auto moveTo = [&](int x, int y) {
        QCursor::setPos(x, y);
        ProcessEventsAndIdle();
    };
    // A point 5 pixels inside the spot, in screen coordinates.
    const TPoint spotOnScreen = spot->ClientToScreen({5, 5});
    moveTo(spotOnScreen.X, spotOnScreen.Y);
    moveTo(spotOnScreen.X + 1, spotOnScreen.Y); // no change: no message
    // The point 300, 200 lies in both windows; the expected "Above enter" shows the stay-on-top
    // window wins.
    moveTo(300, 200); // where both windows overlap
    moveTo(200, 250); // only the lower window
    moveTo(5, 5); // no window of ours
    // Each step gives exactly one leave followed by one enter. The first move logs only "Spot
    // enter", with no "Below enter", matching LoggingGraphic returning without passing the message
    // on.
    EXPECT_EQ(log,
        (Log {"Spot enter", "Spot leave", "Above enter", "Above leave", "Below enter",
            "Below leave"}));
}

TEST(Menu, ItemsShowInTheBarInOrderAndCheckMarksFollowTheItem)
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto item = [&](const char* caption) {
        auto* it = new TMenuItem(&form);
        it->SetCaption(QString::fromLatin1(caption));
        return it;
    };
    TMenuItem* file = item("&File");
    TMenuItem* help = item("&Help");
    menu->Items()->Add(file);
    menu->Items()->Add(help);
    form.SetMenu(menu);
    TMenuItem* settings = item("&Settings");
    // Inserted after SetMenu, so the bar must pick up a change made after the menu was attached.
    menu->Items()->Insert(1, settings);
    TMenuItem* entry = item("Relay &Enabling");
    // A sub-item of Settings; it must not appear among the bar's top-level texts.
    settings->Add(entry);

    QStringList bar;
    // Reads the caption of each action in the form's QMenuBar, in bar order.
    for (QAction* action : form.View()->findChild<QMenuBar*>()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList {"&File", "&Settings", "&Help"}));

    int clicks = 0;
    entry->OnClick = [&](TObject* sender) {
        clicks += sender == entry;
        // The handler flips the item's own Checked, so the action's check state should come from
        // the item.
        entry->SetChecked(!entry->Checked());
    };
    // Two triggers must give checked and then unchecked, one handler call each.
    entry->Action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(entry->Action()->isChecked());
    entry->Action()->trigger();
    EXPECT_FALSE(entry->Action()->isChecked()) << "the item's state rules, not Qt's toggling";
}

TEST(Application, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    // Collects the message boxes shown while it lives; Shown() lists each box's text and flags.
    MessageBoxRecorder boxes;
    TForm form(nullptr);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception(QStringLiteral("Not enough timers available"));
    };
    // Clicks the Qt button directly. The exception from the handler must not escape click(), and
    // the second click must still reach the handler.
    static_cast<QAbstractButton*>(button->View())->click();
    static_cast<QAbstractButton*>(button->View())->click();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Not enough timers available"));
    // The box's flags must contain every MB_ICONERROR bit.
    EXPECT_EQ(boxes.Shown()[0].Flags & MB_ICONERROR, MB_ICONERROR);
}

// Enter clicks the focused button, whichever it is, and otherwise the window's default button;
// Escape clicks the cancel button.
TEST(Keys, EnterClicksTheFocusedButtonElseTheDefaultOneAndEscapeTheCancelOne)
{
    // Each row gives which button has focus, the key pressed, and the single caption expected in
    // the log.
    const struct
    {
        const char* name;
        int focused; // index into the buttons; -1 for none
        Qt::Key key;
        const char* clicked;
    } rows[] = {
        {"Enter on a plain button", 0, Qt::Key_Return, "Plain"},
        {"keypad Enter on a plain button", 0, Qt::Key_Enter, "Plain"},
        {"Enter on the default button", 1, Qt::Key_Return, "Default"},
        {"Enter on the cancel button", 2, Qt::Key_Return, "Cancel"},
        {"Enter with no button focused", -1, Qt::Key_Return, "Default"},
        {"Escape on a plain button", 0, Qt::Key_Escape, "Cancel"},
        {"Escape with no button focused", -1, Qt::Key_Escape, "Cancel"},
        {"Space on a plain button", 0, Qt::Key_Space, "Plain"},
    };
    // Every row gets a fresh form, log and buttons, so clicks from one row cannot reach another.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        TForm form(nullptr);
        std::vector<TButton*> buttons;
        // Creation order gives the indices 0 Plain, 1 Default and 2 Cancel that the rows' focused
        // field refers to.
        for (const char* name : {"Plain", "Default", "Cancel"}) {
            auto* button = new TButton(&form);
            button->SetParent(&form);
            button->SetCaption(QString::fromLatin1(name));
            button->OnClick = [&log, name](TObject*) { log.push_back(QString::fromLatin1(name)); };
            buttons.push_back(button);
        }
        buttons[1]->SetDefault(true);
        buttons[2]->SetCancel(true);
        form.Show();
        // With no button focused, the key goes to the form's own view.
        QWidget* target = form.View();
        if (row.focused >= 0) {
            buttons[row.focused]->SetFocus();
            target = buttons[row.focused]->View();
        }
        QTest::keyClick(target, row.key);
        // Exactly one click is expected. For example, Escape on Plain logs only "Cancel".
        EXPECT_EQ(log, (Log {QString::fromLatin1(row.clicked)}));
    }
}
