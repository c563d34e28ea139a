/*
 * Keeps a map from caller timer ids to Qt timer ids; each Qt timer event is looked up by its Qt id
 * and delivered to the handler as a WM_TIMER message whose WParam is the caller's id.
 */
#include "vcl/UtilityWindow.h"
#include "vcl/Application.h"
#include "vcl/SystemTimer.h"
#include <QTimerEvent>

TUtilityWindow::TUtilityWindow(THandler handler) : handler_(std::move(handler)) { }

TUtilityWindow::~TUtilityWindow()
{
    for (int qtId : std::as_const(timers_))
        killTimer(qtId);
}

bool TUtilityWindow::SetTimer(unsigned id, int milliseconds)
{
    // Stopping first means restarting an id replaces its old Qt timer instead of leaving it
    // ticking.
    KillTimer(id);
    const int qtId = StartSystemTimer(*this, milliseconds);
    if (qtId == 0)
        return false;
    timers_.insert(id, qtId);
    return true;
}

void TUtilityWindow::KillTimer(unsigned id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    killTimer(it.value());
    timers_.erase(it);
}

void TUtilityWindow::timerEvent(QTimerEvent* event)
{
    for (auto it = timers_.cbegin(); it != timers_.cend(); ++it) {
        if (it.value() == event->timerId()) {
            TMessage message {WM_TIMER, static_cast<std::intptr_t>(it.key()), 0, 0};
            Application->Guard([&] { handler_(message); });
            return;
        }
    }
}
