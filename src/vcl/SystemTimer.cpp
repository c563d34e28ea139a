/*
 * Asks Qt for a precise timer on receiver and passes on its id.
 */
#include "vcl/SystemTimer.h"
#include <QObject>

int StartSystemTimer(QObject& receiver, int milliseconds)
{
    return receiver.startTimer(milliseconds, Qt::PreciseTimer);
}
