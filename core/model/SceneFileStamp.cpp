/*
 * Builds the scene file stamp by joining seven fields of the given date and time with hyphens.
 */
#include "model/SceneFileStamp.h"

#include <QStringList>

namespace {
QString field(int value)
{
    // Only values up to 9 are padded: 7 gives "07", 123 stays "123".
    return value <= 9 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}
} // namespace

QString SceneFileStamp(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QStringList{QString::number(date.year()), field(date.month()), field(date.day()),
                       field(time.hour()), field(time.minute()), field(time.second()),
                       field(time.msec())}
        .join(QLatin1Char('-'));
}
