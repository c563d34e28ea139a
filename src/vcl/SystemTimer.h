#pragma once
// Asking the system for a timer: the layer's only call that the system may refuse for want of
// resources. It has a translation unit of its own, so that tests can link in a system that
// refuses timers.

class QObject;

// Starts a periodic timer whose ticks Qt delivers to receiver as timer events, to the
// millisecond; returns its id, or 0 when the system refuses it.
int StartSystemTimer(QObject& receiver, int milliseconds);
