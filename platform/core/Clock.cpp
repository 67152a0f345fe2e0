#include "platform/core/Clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex clockMutex;
QDateTime fixedMoment;
}

QDateTime Clock::now()
{
    QMutexLocker lock(&clockMutex);
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

QTime Clock::time()
{
    return now().time();
}

void Clock::fix(const QDateTime &moment)
{
    QMutexLocker lock(&clockMutex);
    fixedMoment = moment;
}

void Clock::reset()
{
    QMutexLocker lock(&clockMutex);
    fixedMoment = QDateTime();
}
