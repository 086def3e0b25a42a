#pragma once
// The workstation's clock, as the module reads it, and the comparison with
// the database server's clock made before the main screen opens modally.

#include <QDateTime>
#include <functional>

namespace module {

QDateTime localNow();

// Tests replace the clock; an empty function restores the real one.
void setLocalClockForTesting(std::function<QDateTime()> clock);

// True when the two clocks differ by three hours or less, either way.
bool clocksAgree(const QDateTime &server, const QDateTime &local);

} // namespace module
