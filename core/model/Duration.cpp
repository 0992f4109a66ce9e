#include "model/Duration.h"

#include <charconv>
#include <cmath>
#include <limits>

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
    // A short number (every duration anyone types) is read in place; it
    // cannot overflow or underflow, and both readers round correctly.
    constexpr qsizetype ShortNumber = 40;
    if (n <= ShortNumber) {
        char buffer[ShortNumber];
        qsizetype length = 0;
        for (qsizetype k = trimmed[0] == u'+' ? 1 : 0; k < n; ++k)
            buffer[length++] = trimmed[k] == u',' ? '.' : char(trimmed[k].unicode());
        double value = 0;
        const std::from_chars_result read = std::from_chars(buffer, buffer + length, value);
        if (read.ec == std::errc() && read.ptr == buffer + length)
            return value;
    }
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
    // Digits, then optionally one separator and digits: "2,05", "2.05", "5".
    // Each part is a whole number that fits an int. Read by hand: the time
    // count reads every frame of a film.
    if (framesPerSecond <= 0)
        return std::nullopt;
    const QStringView trimmed = QStringView(text).trimmed();
    const qsizetype n = trimmed.size();
    qsizetype i = 0;
    const auto number = [&]() -> std::optional<qint64> {
        const qsizetype start = i;
        qint64 value = 0;
        for (; i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i) {
            value = value * 10 + (trimmed[i].unicode() - u'0');
            if (value > std::numeric_limits<int>::max())
                return std::nullopt;
        }
        return i > start ? std::optional<qint64>(value) : std::nullopt;
    };
    const std::optional<qint64> seconds = number();
    if (!seconds)
        return std::nullopt;
    qint64 frames = 0;
    if (i < n && (trimmed[i] == u',' || trimmed[i] == u'.')) {
        ++i;
        const std::optional<qint64> after = number();
        if (!after)
            return std::nullopt;
        frames = *after;
    }
    if (i != n)
        return std::nullopt;
    return *seconds * framesPerSecond + frames;
}
