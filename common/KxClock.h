#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "now" for rules that depend on the current date (date
// ranges around today, "this year or next" checks). Tests pin it with
// setFixedDateTime(); production code never does.
namespace KxClock {

QDateTime currentDateTime();
QDate currentDate();

// Pins the clock to `dateTime` (local time); an invalid value releases it.
void setFixedDateTime(const QDateTime &dateTime);

} // namespace KxClock
