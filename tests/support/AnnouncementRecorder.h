#pragma once
// For tests of what the controls tell assistive technology: linked into a test program in place
// of the layer's own announcement, it passes each one on to Qt as the layer does and lets a
// recorder hear it. Qt itself drops them where no assistive technology runs, as offscreen.

#include <QAccessible>
#include <vector>

// Hears every announcement made while it lives.
class AnnouncementRecorder
{
public:
    AnnouncementRecorder();
    ~AnnouncementRecorder();
    AnnouncementRecorder(const AnnouncementRecorder&) = delete;
    AnnouncementRecorder& operator=(const AnnouncementRecorder&) = delete;

    // Whether an announcement of that type about that interface was heard.
    bool Heard(QAccessible::Event type, QAccessibleInterface* about) const;

private:
    friend void Announce(QAccessibleEvent& event);
    struct Event
    {
        QAccessible::Event type;
        QAccessibleInterface* about;
    };
    std::vector<Event> heard_;
};
