#pragma once
// A long random session on the real main window: pointer moves, clicks, menu commands, focus
// moves, window moves and closes, tour steps and paints, with the program's promises checked
// after every step. Points and clicks through the layer at once; a session can use a real
// pointer instead.

#include "vcl/Types.h"
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRandomGenerator>
#include <QStringList>
#include <vector>

class TBoardHighlight;
class TControl;
class TMainForm;
class TPopupForm;
class TWinControl;

class RandomSession
{
public:
    explicit RandomSession(quint64 seed);
    virtual ~RandomSession() = default;
    RandomSession(const RandomSession&) = delete;
    RandomSession& operator=(const RandomSession&) = delete;

    // One random step; returns what it did, for the failure message.
    QString Step();
    // How many times each group's popup came up: a session that never opened them proves little.
    QString Summary() const;
    int LeastShowings() const { return std::min(showings_[0], showings_[1]); }
    // The program's promises; an empty result means all hold.
    virtual QStringList Broken() const;

protected:
    // Moves the pointer to a point of the screen and lets the program see it.
    virtual void PointAt(TPoint screen);
    virtual void ClickAt(TControl* control, bool doubleClick);
    TMainForm* Form() const { return form_; }

private:
    int Between(int low, int high);
    template<class T> T* Choose(const std::vector<T*>& items);
    std::vector<TPopupForm*> ShownPopups() const;
    void CountShowings();
    void MovePointer();
    static void Press(TWinControl* surface, QPoint at, QEvent::Type type);
    void ClickMarker();
    void ClickJumper();
    void ClickTourButton();
    void ChooseSettingsEntry();
    void CloseSomeWindow();
    void PickInEnableBox();
    void MoveFocus();
    void HelpMenu();
    void HelpWindowButtons();
    void MoveOrResizePopup();
    QImage RenderBoardPhoto();
    void PaintAndCheck();
    void WatchConnectionGrowth();
    static void CheckGroup(TBoardHighlight* marker, QStringList& broken);
    void CheckListAndJumperAgree(QStringList& broken) const;

    QRandomGenerator random_;
    TMainForm* form_ = nullptr;
    std::vector<TBoardHighlight*> markers_;
    QImage photo_;
    QString lastAction_;
    bool agreementDue_ = false;
    int showings_[2] = {0, 0};
    bool wasShown_[2] = {false, false};
    mutable QStringList problems_;
};

// Runs steps steps of session (ZX_STRESS_STEPS overrides the number) from the seed it was made
// with, checking its promises after each; fails the running test at the first one broken.
void KeepEveryPromise(RandomSession& session, quint64 seed, quint64 steps);
// The seed a session is to use: ZX_STRESS_SEED, or a fresh one (printed, so that a failure can
// be replayed).
quint64 SessionSeed();
