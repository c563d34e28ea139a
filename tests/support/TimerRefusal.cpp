#include "support/TimerRefusal.h"
#include "vcl/SystemTimer.h"
#include <QObject>

namespace {
constexpr int NoLimit = -1;
int timersLeft = NoLimit;
int lastPeriodMs = 0;
} // namespace

TimerRefusal::TimerRefusal(int granted)
{
    timersLeft = granted;
}

TimerRefusal::~TimerRefusal()
{
    timersLeft = NoLimit;
}

// Stands in for the layer's own, which is then not linked.
int StartSystemTimer(QObject& receiver, int milliseconds)
{
    lastPeriodMs = milliseconds;
    if (timersLeft == 0)
        return 0;
    if (timersLeft > 0)
        --timersLeft;
    return receiver.startTimer(milliseconds, Qt::PreciseTimer);
}

int LastTimerPeriodMs()
{
    return lastPeriodMs;
}
