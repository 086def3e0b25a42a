/*
 * Gives the current time through a replaceable function-local clock, and compares two times within
 * a three-hour window.
 */
#include "LocalClock.h"

namespace local_clock {

namespace {
std::function<QDateTime()> &replacement()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime now() { return replacement() ? replacement()() : QDateTime::currentDateTime(); }

void setForTesting(std::function<QDateTime()> clock) { replacement() = std::move(clock); }

bool agrees(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000;
    // msecsTo gives server minus local, so a server two hours behind yields -7,200,000 and still
    // agrees.
    const qint64 difference = local.msecsTo(server);
    return difference <= threeHours && difference >= -threeHours;
}

} // namespace local_clock
