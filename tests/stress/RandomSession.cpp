/*
 * Drives the real main window with weighted random actions drawn from a seeded generator, so a
 * seed replays the same session. Step picks one action; each action reaches the form through Qt
 * events, actions or setters, and some record faults they see themselves in problems_. Broken then
 * checks each marker group's menu check mark and popup flags, the number and owners of popup
 * windows, list and jumper agreement when the step touched them, and the recorded problems.
 * KeepEveryPromise loops Step and Broken, stops at the first broken promise or error box with the
 * last twelve actions, and finally requires each popup to have come up often enough.
 */
#include "stress/RandomSession.h"
#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TechForm.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/VclTesting.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Memo.h"
#include "vcl/Menu.h"
#include "vcl/PaintBox.h"
#include "vcl/Screen.h"
#include "vcl/StatusBar.h"
#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Returns the fallback when the variable is unset or not a whole number, since toULongLong then
// reports failure.
quint64 SettingFromEnvironment(const char* name, quint64 fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const quint64 number = value.toULongLong(&ok);
    return ok ? number : fallback;
}
} // namespace

// The form is shown and events run before the markers and photograph are read; with no board
// graphic photo_ stays null and the photograph checks are skipped.
RandomSession::RandomSession(quint64 seed) : random_(seed)
{
    form_ = Application->CreateForm<TMainForm>();
    form_->Show();
    VclTesting::ProcessEventsAndIdle(); // the supporter builds its windows
    QTest::qWait(150); // and shows the help window
    markers_ = {form_->ConnectHighlight, form_->EnableHighlight};
    photo_ = form_->BoardImage1->Picture().Graphic() ? RenderBoardPhoto() : QImage();
    // Wraps the connection panel's OnEnter once, for the whole session.
    WatchConnectionGrowth();
}

// One random step; returns what it did, for the failure message.
QString RandomSession::Step()
{
    // A named action with its share of the draw; the name is what Step returns for the failure
    // message.
    struct Action
    {
        const char* name;
        int weight;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"pointer", 30, [this] { MovePointer(); }},
        {"click marker", 6, [this] { ClickMarker(); }},
        {"click jumper", 6, [this] { ClickJumper(); }},
        {"tour button", 6, [this] { ClickTourButton(); }},
        {"settings entry", 5, [this] { ChooseSettingsEntry(); }},
        {"close box", 4, [this] { CloseSomeWindow(); }},
        {"pick", 5, [this] { PickInEnableBox(); }},
        {"focus", 5, [this] { MoveFocus(); }},
        {"help menu", 3, [this] { HelpMenu(); }},
        {"help buttons", 2, [this] { HelpWindowButtons(); }},
        {"start tour", 2, [this] { form_->BoardImage1->Perform(WM_STARTTOUR); }},
        {"move popup", 4, [this] { MoveOrResizePopup(); }},
        {"paint", 3, [this] { PaintAndCheck(); }},
        {"events", 8, [] { VclTesting::ProcessEventsAndIdle(); }},
    };
    // The weights sum to 89; pick 40 passes pointer (40 - 30 = 10) and click marker (10 - 6 = 4),
    // then 4 < 6 selects click jumper.
    int total = 0;
    for (const Action& action : actions)
        total += action.weight;
    int pick = Between(0, total - 1);
    for (const Action& action : actions) {
        if (pick < action.weight) {
            lastAction_ = QString::fromLatin1(action.name);
            // Cleared each step so list and jumper agreement is checked only after a step that
            // itself moved one of them.
            agreementDue_ = false;
            action.run();
            // Counted after every action, so a popup shown and hidden within one step is not
            // counted.
            CountShowings();
            return lastAction_;
        }
        pick -= action.weight;
    }
    return {};
}

// How many times each group's popup came up: a session that never opened them proves little.
QString RandomSession::Summary() const
{
    return QStringLiteral("popups shown %1 and %2 times").arg(showings_[0]).arg(showings_[1]);
}

// The program's promises; an empty result means all hold.
QStringList RandomSession::Broken() const
{
    // Each marker group is checked, then every form on the screen for popups.
    QStringList broken;
    for (TBoardHighlight* marker : markers_)
        CheckGroup(marker, broken);
    int popups = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i))) {
            ++popups;
            // A popup must have a marker and be owned by it.
            if (popup->Owner() != popup->Marker() || !popup->Marker())
                broken << "a popup without its marker";
        }
    if (popups > 2)
        broken << QStringLiteral("%1 popup windows for two groups").arg(popups);
    if (agreementDue_)
        CheckListAndJumperAgree(broken);
    // Faults recorded by actions are never cleared, so each later call reports them again.
    broken << problems_;
    return broken;
}

int RandomSession::Between(int low, int high)
{
    // Inclusive at both ends: Between(0, 3) draws one of four values, and high must not be below
    // low.
    return low + static_cast<int>(random_.bounded(high - low + 1));
}

template<class T> T* RandomSession::Choose(const std::vector<T*>& items)
{
    // Returns null for an empty list, which callers treat as nothing to do.
    return items.empty() ? nullptr : items[Between(0, static_cast<int>(items.size()) - 1)];
}

std::vector<TPopupForm*> RandomSession::ShownPopups() const
{
    std::vector<TPopupForm*> shown;
    for (TBoardHighlight* marker : markers_)
        if (marker->Popup() && marker->Popup()->Visible())
            shown.push_back(marker->Popup());
    return shown;
}

// Counts a popup only when it goes from hidden to shown, so one staying up across steps counts
// once.
void RandomSession::CountShowings()
{
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        const bool shown = markers_[i]->Popup() && markers_[i]->Popup()->Visible();
        showings_[i] += shown && !wasShown_[i];
        wasShown_[i] = shown;
    }
}

void RandomSession::MovePointer()
{
    std::vector<TPoint> targets;
    for (TBoardHighlight* marker : markers_)
        targets.push_back(marker->ClientToScreen({marker->Width() / 2, marker->Height() / 2}));
    targets.push_back(form_->BoardImage1->ClientToScreen({20, 380})); // bare photograph
    targets.push_back(form_->BoardImage1->ClientToScreen({560, 200})); // the bracket
    targets.push_back({5, 2}); // the menu bar
    // A random point in 0..1279 by 0..1023.
    targets.push_back({Between(0, 1279), Between(0, 1023)}); // anywhere
    for (TPopupForm* popup : ShownPopups()) {
        TControl* inside[]
            = {popup->StatusMemo, popup->DoneButton, popup->NextButton, popup->PopupStatus};
        // One of the four popup controls at random, plus the popup's top-left corner below.
        TControl* control = inside[Between(0, 3)];
        targets.push_back(control->ClientToScreen({3, 3}));
        targets.push_back({popup->Left() + 2, popup->Top() + 2});
    }
    // targets is never empty, as the fixed points are always added.
    PointAt(targets[Between(0, static_cast<int>(targets.size()) - 1)]);
}

void RandomSession::PointAt(TPoint screen)
{
    QCursor::setPos(screen.X, screen.Y);
    // Moving the cursor alone is not enough; TrackPointer lets the program see the new position.
    Application->TrackPointer();
}

void RandomSession::Press(TWinControl* surface, QPoint at, QEvent::Type type)
{
    // Press and double-click hold the left button; the release reports no button held.
    QMouseEvent event(type, at, surface->ClientView()->mapToGlobal(at), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface->ClientView(), &event);
}

void RandomSession::ClickAt(TControl* control, bool doubleClick)
{
    // The control's centre in its parent's coordinates, because the events go to the parent's
    // client view.
    const QPoint at(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2);
    TWinControl* surface = control->Parent();
    Press(surface, at, QEvent::MouseButtonPress);
    Press(surface, at, QEvent::MouseButtonRelease);
    // A double click follows the first click with a double-click press and a second release, as Qt
    // delivers one.
    if (doubleClick) {
        Press(surface, at, QEvent::MouseButtonDblClick);
        Press(surface, at, QEvent::MouseButtonRelease);
    }
}

void RandomSession::ClickMarker()
{
    // One marker at random, double-clicked one time in ten.
    ClickAt(markers_[Between(0, 1)], Between(0, 9) == 0);
}

void RandomSession::ClickJumper()
{
    // One time in four the GND jumper is clicked instead; its state must not change.
    if (Between(0, 3) == 0 && form_->ConnectPanel->Showing()) {
        const bool wasClosed = form_->GNDJumper->Closed();
        ClickAt(form_->GNDJumper, false);
        if (form_->GNDJumper->Closed() != wasClosed)
            problems_ << "the disabled GND jumper took a click";
        return;
    }
    if (!form_->EnablePanel->Showing())
        return;
    ClickAt(form_->EnableJumper, false);
    agreementDue_ = true;
}

void RandomSession::ClickTourButton()
{
    TPopupForm* popup = Choose(ShownPopups());
    if (!popup)
        return;
    TButton* buttons[] = {popup->PreviousButton, popup->NextButton, popup->DoneButton};
    // Clicks the Qt button directly, bypassing the pointer.
    static_cast<QAbstractButton*>(buttons[Between(0, 2)]->View())->click();
}

void RandomSession::ChooseSettingsEntry()
{
    TMenuItem* bar = form_->MainMenu1->Items();
    // Triggers one random entry of each Settings menu that has entries.
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Items(i)->Caption() == QLatin1String("&Settings") && bar->Items(i)->Count() > 0)
            bar->Items(i)->Items(Between(0, bar->Items(i)->Count() - 1))->Action()->trigger();
}

void RandomSession::CloseSomeWindow()
{
    std::vector<TCustomForm*> closable;
    for (TPopupForm* popup : ShownPopups())
        closable.push_back(popup);
    for (TCustomForm* window : {static_cast<TCustomForm*>(form_->SetSup->HelpForm()),
             static_cast<TCustomForm*>(form_->SetSup->TechForm())})
        if (window && window->Visible())
            closable.push_back(window);
    // A close event to the window's view acts like its close box.
    if (TCustomForm* window = Choose(closable)) {
        QCloseEvent event;
        QCoreApplication::sendEvent(window->View(), &event);
    }
}

void RandomSession::PickInEnableBox()
{
    if (!form_->EnableBox->Showing())
        return;
    const int index = Between(0, 2);
    form_->EnableBox->Combo()->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so it is emitted here as a user pick would.
    emit form_->EnableBox->Combo()->activated(index);
    agreementDue_ = true;
}

void RandomSession::MoveFocus()
{
    std::vector<TWinControl*> targets = {form_->EnableBox, form_->EnablePanel};
    for (TPopupForm* popup : ShownPopups()) {
        targets.push_back(popup->DoneButton);
        targets.push_back(popup->StatusMemo);
    }
    // The connection panel is a focus target one time in eight.
    if (Between(0, 7) == 0)
        targets.push_back(form_->ConnectPanel);
    TWinControl* target = Choose(targets);
    // Focus is given only where CanFocus allows, and nothing happens with no target.
    if (target && target->CanFocus())
        target->SetFocus();
}

void RandomSession::HelpMenu()
{
    TMenuItem* item = Between(0, 1) ? form_->Howtousethisprogram1 : form_->TechnicalSupport1;
    item->Action()->trigger();
}

void RandomSession::HelpWindowButtons()
{
    // Half the time Start on a visible help window; otherwise Close on a visible tech window.
    if (THelpForm* help = form_->SetSup->HelpForm(); help && help->Visible() && Between(0, 1))
        static_cast<QAbstractButton*>(help->StartButton()->View())->click();
    else if (TTechForm* tech = form_->SetSup->TechForm(); tech && tech->Visible())
        static_cast<QAbstractButton*>(tech->CloseButton()->View())->click();
}

void RandomSession::MoveOrResizePopup()
{
    TPopupForm* popup = Choose(ShownPopups());
    if (!popup)
        return;
    // Size is at least the popup's minimum constraints plus up to 300; the position may lie off
    // screen.
    const int width = popup->Constraints().MinWidth + Between(0, 300);
    const int height = popup->Constraints().MinHeight + Between(0, 300);
    popup->SetBounds(Between(-50, 1100), Between(-50, 900), width, height);
}

QImage RandomSession::RenderBoardPhoto()
{
    // The top-left 600 x 409 of the board image, compared with photo_.
    return VclTesting::Render(form_->BoardImage1).copy(0, 0, 600, 409);
}

void RandomSession::PaintAndCheck()
{
    const QImage board = RenderBoardPhoto();
    // Markers paint only inside themselves: outside them the photograph is untouched.
    for (const TPoint spot :
        {TPoint {20, 380}, TPoint {300, 100}, TPoint {58, 10}, TPoint {128, 10}, TPoint {105, 259},
            TPoint {158, 259}, TPoint {130, 248}, TPoint {130, 271}})
        if (!photo_.isNull() && board.pixel(spot.X, spot.Y) != photo_.pixel(spot.X, spot.Y))
            problems_
                << QStringLiteral("the photograph changed at (%1, %2)").arg(spot.X).arg(spot.Y);
    // The GND jumper must still be open after a paint, and the panel face right of the diagram
    // must keep the button-face colour.
    if (form_->ConnectPanel->Showing()) {
        const QImage panel = VclTesting::Render(form_->ConnectPanel);
        if (form_->GNDJumper->Closed())
            problems_ << "the GND jumper is shown closed after a paint";
        // The diagram stays inside its paint box: the panel's own face just right of it.
        if (VclTesting::PixelAt(panel, 292, 5) != ColorToRGB(clBtnFace))
            problems_ << "something painted outside the diagram";
    }
}

void RandomSession::WatchConnectionGrowth()
{
    // The previous handler is kept and called inside the wrapper.
    TNotifyEvent grow = form_->ConnectPanel->OnEnter;
    form_->ConnectPanel->OnEnter = [this, grow](TObject* sender) {
        TWinControl* window = form_->ConnectPanel->Parent();
        const int before = window->Height();
        grow(sender);
        // The parent must grow to three halves of its height with integer division: 200 must
        // become 300, 201 must become 301.
        if (window->Height() != 3 * before / 2)
            problems_ << QStringLiteral("the connection popup grew from %1 to %2")
                             .arg(before)
                             .arg(window->Height());
    };
}

void RandomSession::CheckGroup(TBoardHighlight* marker, QStringList& broken)
{
    TPopupForm* popup = marker->Popup();
    TMenuItem* entry = nullptr;
    TMenuItem* bar = marker->BoardMenu() ? marker->BoardMenu()->Items() : nullptr;
    // The last menu entry whose caption equals the marker's title is the one checked.
    for (int i = 0; bar && i < bar->Count(); ++i)
        for (int j = 0; j < bar->Items(i)->Count(); ++j)
            if (bar->Items(i)->Items(j)->Caption() == marker->Title())
                entry = bar->Items(i)->Items(j);
    // The check mark must be on exactly when the popup is visible and pinned.
    const bool shownAndPinned = popup && popup->Visible() && marker->Pinned();
    if (entry && entry->Checked() != shownAndPinned)
        broken << marker->Name() + ": check mark " + (entry->Checked() ? "on" : "off")
                + " while its popup is " + (shownAndPinned ? "" : "not ") + "shown and pinned";
    if (popup && !popup->Visible() && (marker->Hovered() || marker->PopupActive()))
        broken << marker->Name() + ": hovered or popup-active while its popup is hidden";
    if (popup && popup->Visible() && popup->Active() != marker->PopupActive())
        broken << marker->Name() + ": popup-active does not follow its window's activation";
}

void RandomSession::CheckListAndJumperAgree(QStringList& broken) const
{
    const int index = form_->EnableBox->ItemIndex();
    // List item 0 means jsRight, 1 jsOpen and 2 jsLeft; with no item chosen (-1) nothing is
    // checked.
    const TJumperState expected[] = {jsRight, jsOpen, jsLeft};
    if (index >= 0 && form_->EnableJumper->JumperState() != expected[index])
        broken << QStringLiteral("list item %1 with the jumper at %2")
                      .arg(index)
                      .arg(form_->EnableJumper->JumperState());
}

quint64 SessionSeed()
{
    // A fresh secure seed is drawn when ZX_STRESS_SEED is unset or not a number.
    return SettingFromEnvironment("ZX_STRESS_SEED", QRandomGenerator::securelySeeded().generate());
}

void KeepEveryPromise(RandomSession& session, quint64 seed, quint64 steps)
{
    steps = SettingFromEnvironment("ZX_STRESS_STEPS", steps);
    // The seed is printed before any step so a failing run can be replayed.
    std::printf("random session: seed %llu, %llu steps (replay with ZX_STRESS_SEED=%llu)\n",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(steps),
        static_cast<unsigned long long>(seed));
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    VclTesting::MessageBoxRecorder boxes;
    QStringList history;
    for (quint64 step = 0; step < steps; ++step) {
        history << session.Step();
        // Only the last twelve actions are kept for the failure message.
        if (history.size() > 12)
            history.removeFirst();
        const QStringList broken = session.Broken();
        // The first broken promise or shown message box ends the test, naming the step, the seed
        // and the first box's text.
        ASSERT_TRUE(broken.isEmpty() && boxes.Shown().empty())
            << "step " << step << " of seed " << seed << ": " << broken.join("; ").toStdString()
            << (boxes.Shown().empty() ? "" : " error box: " + boxes.Shown()[0].Text.toStdString())
            << "\n  last steps: " << history.join(", ").toStdString();
    }
    std::printf("%s\n", session.Summary().toStdString().c_str());
    // Each popup must come up more than steps / 1000 times: for 5000 steps, at least six showings
    // each.
    EXPECT_GT(session.LeastShowings(), static_cast<int>(steps / 1000))
        << session.Summary().toStdString();
}
