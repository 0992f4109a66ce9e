/*
 * Converts colours between QColor and the settings file's text through one packed number, with red
 * in the low byte and blue in the third. colorToText writes the first table name whose value
 * equals the packed colour, otherwise "$" and eight uppercase hex digits. colorFromText tries the
 * names case-insensitively, then a "$" hex form or a plain decimal, and refuses anything above
 * MaxRgbValue. Alpha is neither written nor read.
 */
#include "settings/ColorText.h"

namespace {
struct NamedColor
{
    const char *name;
    quint32 value; // 00BBGGRR
};

// When two names share a value the first one is written.
constexpr NamedColor NamedColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},     {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},     {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080}, {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
};

constexpr quint32 MaxRgbValue = 0xFFFFFF;

// ASCII only, and checked before toUInt, so a sign, a blank or an "x" never reaches the
// conversion.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

quint32 colorValue(const QColor &color)
{
    // Red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor colorFromValue(quint32 value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QString colorToText(const QColor &color)
{
    const quint32 value = colorValue(color);
    for (const NamedColor &named : NamedColors)
        if (named.value == value)
            return QLatin1String(named.name);
    // For that value, width 8, base 16, zero fill and upper case give "$00563412".
    return QLatin1Char('$') + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> colorFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const NamedColor &named : NamedColors)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return colorFromValue(named.value);

    bool ok = false;
    quint32 value = 0;
    if (trimmed.startsWith(QLatin1Char('$'))) {
        const QString digits = trimmed.mid(1);
        // toUInt would also take a sign or blanks; only hex digits belong here.
        for (const QChar c : digits)
            if (!isHexDigit(c))
                return std::nullopt;
        // A bare "$" is refused, and eight digits at most always fit a quint32, so toUInt cannot
        // overflow here.
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        value = digits.toUInt(&ok, 16);
    } else {
        // An empty text passes this loop; toUInt then reports failure, so the check below refuses
        // it.
        for (const QChar c : trimmed)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        value = trimmed.toUInt(&ok, 10);
    }
    if (!ok || value > MaxRgbValue)
        return std::nullopt;
    return colorFromValue(value);
}
