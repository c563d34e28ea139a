/*
 * Keeps a process-wide list of live recorders: each recorder joins it on construction and leaves
 * it on destruction. Announce appends every announcement to each live recorder's log and then
 * hands it on to Qt, and Heard searches one recorder's log.
 */
#include "support/AnnouncementRecorder.h"
#include "vcl/ControlAccessible.h"
#include <algorithm>

namespace {
std::vector<AnnouncementRecorder*>& Recorders()
{
    static std::vector<AnnouncementRecorder*> recorders;
    return recorders;
}
} // namespace

AnnouncementRecorder::AnnouncementRecorder()
{
    Recorders().push_back(this);
}

AnnouncementRecorder::~AnnouncementRecorder()
{
    std::erase(Recorders(), this);
}

bool AnnouncementRecorder::Heard(QAccessible::Event type, QAccessibleInterface* about) const
{
    // A match needs both the same event type and the same interface pointer.
    return std::any_of(heard_.begin(), heard_.end(),
        [&](const Event& one) { return one.type == type && one.about == about; });
}

// Stands in for the layer's own, which is then not linked.
void Announce(QAccessibleEvent& event)
{
    for (AnnouncementRecorder* recorder : Recorders())
        recorder->heard_.push_back({event.type(), event.accessibleInterface()});
    QAccessible::updateAccessibility(&event);
}
