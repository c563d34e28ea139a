#pragma once
// For tests of what a refused timer does: linked into a test program in place of the layer's
// own request for a system timer, it grants only as many timers as a TimerRefusal allows.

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
