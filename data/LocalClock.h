#pragma once
// The workstation's clock, as the module reads it, and the comparison with
// the database server's clock made before the main screen opens modally.
// Screens read the time here, never from the system directly, so that tests
// can set it.

#include <QDateTime>
#include <functional>

namespace local_clock {

QDateTime now();

// Tests replace the clock; an empty function restores the real one.
void setForTesting(std::function<QDateTime()> clock);

// True when the two clocks differ by three hours or less, either way.
bool agrees(const QDateTime &server, const QDateTime &local);

} // namespace local_clock
