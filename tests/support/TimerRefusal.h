#pragma once
// For tests of the timers the program asks for: linked into a test program in place of the
// layer's own request for a system timer, it notes the period of the last request and grants
// only as many timers as a TimerRefusal allows.

// While it lives, the system grants the given number of timers more, then refuses every
// request. Without one, every timer is granted.
class TimerRefusal
{
public:
    explicit TimerRefusal(int granted = 0);
    ~TimerRefusal();
    TimerRefusal(const TimerRefusal&) = delete;
    TimerRefusal& operator=(const TimerRefusal&) = delete;
};

// The period in milliseconds of the last timer asked for, granted or not; 0 before any.
int LastTimerPeriodMs();
