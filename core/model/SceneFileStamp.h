#pragma once

#include <QDateTime>
#include <QString>

// The time stamp that names new scene grid files and pictures:
// year-month-day-hour-minute-second-millisecond, e.g. 2019-03-07-14-05-09-123.
// The year is written in full; every other field gets a leading "0" only when
// it is 9 or less, so the millisecond has two or three digits (…-09-07 for 7).
// The caller passes the local time so names are reproducible in tests.
QString SceneFileStamp(const QDateTime &localTime);
