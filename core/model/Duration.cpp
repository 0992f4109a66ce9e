#include "model/Duration.h"

#include <QRegularExpression>

#include <cmath>

QString formatDuration(double value, QChar decimalSeparator)
{
    QString text = QString::number(value, 'f', 2);
    // A value that rounds to zero from below is zero, not "-0.00".
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString formatDuration(double value, const QLocale &locale)
{
    return formatDuration(value, locale.decimalPoint().at(0));
}

std::optional<double> parseDuration(const QString &text)
{
    // A sign, digits, one separator and digits: "2,05", "2.05", "5", ",5".
    // Checked by hand: the time report parses every frame of a film.
    const QString trimmed = text.trimmed();
    const qsizetype n = trimmed.size();
    qsizetype i = 0;
    const auto digit = [&](qsizetype at) { return trimmed[at] >= u'0' && trimmed[at] <= u'9'; };
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ++i;
    qsizetype whole = 0;
    while (i < n && digit(i))
        ++i, ++whole;
    qsizetype fraction = 0;
    bool separator = false;
    if (i < n && (trimmed[i] == u',' || trimmed[i] == u'.')) {
        separator = true;
        ++i;
        while (i < n && digit(i))
            ++i, ++fraction;
    }
    if (i != n || (whole == 0 && !(separator && fraction > 0)))
        return std::nullopt;
    QString cText = trimmed;
    cText.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(cText, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> durationToVideoFrames(const QString &text, int framesPerSecond)
{
    static const QRegularExpression parts(QStringLiteral("^([0-9]+)(?:[.,]([0-9]+))?$"));
    if (framesPerSecond <= 0)
        return std::nullopt;
    const QRegularExpressionMatch match = parts.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    bool secondsOk = false;
    const qint64 seconds = match.captured(1).toInt(&secondsOk);
    bool framesOk = true;
    const qint64 frames = match.hasCaptured(2) ? match.captured(2).toInt(&framesOk) : 0;
    if (!secondsOk || !framesOk)
        return std::nullopt; // digits beyond the integer range
    return seconds * framesPerSecond + frames;
}
