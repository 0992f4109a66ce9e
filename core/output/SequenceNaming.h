#pragma once

#include <QString>

// The image formats of the page and frame sequences.
enum class ImageFormat { Png, Bmp };

// The number part of a sequence file name: five digits with leading zeros up
// to 99999, the plain decimal number beyond that and for negative numbers
// (7 → "00007", 123456 → "123456").
QString formatSequenceNumber(qint64 number);

// "<folder>/<prefix><number>.png" (or ".bmp").
QString sequenceFileName(const QString &folder, const QString &prefix, qint64 number, ImageFormat format);

QString imageFormatSuffix(ImageFormat format);
