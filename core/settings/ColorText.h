#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours in the settings file are written the way the original component
// library writes them: a colour name where the exact value has one
// ("clBlack", "clSilver", …), otherwise "$" and 8 hexadecimal digits of the
// value 00BBGGRR (blue in the high byte), e.g. "$00CCCCCC".

QString colorToText(const QColor &color);

// Accepts the names (any letter case), "$" forms of 1 to 8 hex digits such as
// "$cccccc", and plain decimal values. Values above $00FFFFFF name system
// colours that have no fixed RGB value; they are refused like any other text
// that is not a colour.
std::optional<QColor> colorFromText(const QString &text);

// The 00BBGGRR number of a colour and back.
quint32 colorValue(const QColor &color);
QColor colorFromValue(quint32 value);
