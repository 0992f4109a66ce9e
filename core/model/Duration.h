#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <optional>

// A frame's duration text "S,FF": whole seconds S, the decimal separator and
// two digits FF counting film frames (00 up to frames-per-second − 1).
// Projects travel between machines whose locales disagree on the separator,
// so readers accept either "," or "."; writers use the caller's separator.

// Fixed notation with exactly two decimals: 2.05 → "2,05", 0 → "0,00".
QString formatDuration(double value, QChar decimalSeparator);
QString formatDuration(double value, const QLocale &locale);

// The numeric value of a duration text, either separator accepted: "2,05" and
// "2.05" both give 2.05; surrounding blanks are ignored. Empty when the text
// is not a plain decimal number (empty, letters, two separators, exponents,
// infinities).
std::optional<double> parseDuration(const QString &text);

// How many video frames a duration lasts: S × framesPerSecond + FF, where FF
// is the whole number written after the separator. A text without a
// separator counts as whole seconds. Empty for an empty, negative or
// malformed text, or for a non-positive frame rate, so a caller can tell
// "no duration" from a real zero.
std::optional<qint64> durationToVideoFrames(const QString &text, int framesPerSecond);
