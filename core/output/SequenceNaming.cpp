/*
 * Builds sequence file names by joining the folder, the prefix, the padded number and the format's
 * suffix.
 */
#include "output/SequenceNaming.h"

#include <QDir>

QString formatSequenceNumber(qint64 number)
{
    // Beyond five digits or below zero no padding is added, so 123456 stays whole and -3 stays
    // "-3" rather than "000-3".
    if (number < 0 || number > 99999)
        return QString::number(number);
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

QString imageFormatSuffix(ImageFormat format)
{
    return format == ImageFormat::Png ? QStringLiteral(".png") : QStringLiteral(".bmp");
}

QString sequenceFileName(const QString &folder, const QString &prefix, qint64 number, ImageFormat format)
{
    return QDir(folder).filePath(prefix + formatSequenceNumber(number) + imageFormatSuffix(format));
}
