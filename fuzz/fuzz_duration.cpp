// Durations: a text that reads as a number writes as a text that reads back
// to the same written form; the video frame count never overflows; the frame
// editor's normalisation settles after one step.

#include "FuzzCheck.h"
#include "model/Duration.h"
#include "model/DurationNormalizer.h"

#include <QString>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int framesPerSecond = 1 + data[0] % 100; // the settings' range
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    (void)durationToVideoFrames(text, framesPerSecond);

    const std::optional<double> value = parseDuration(text);
    if (!value)
        return 0;
    FUZZ_CHECK(std::isfinite(*value), text);
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        const QString written = formatDuration(*value, separator);
        const std::optional<double> back = parseDuration(written);
        FUZZ_CHECK(back.has_value(), written);
        FUZZ_CHECK(formatDuration(*back, separator) == written, written);
    }
    const double normal = normalizeDuration(*value, framesPerSecond);
    FUZZ_CHECK(normalizeDuration(normal, framesPerSecond) == normal,
               text + QStringLiteral(" at %1 fps gives %2").arg(framesPerSecond).arg(normal, 0, 'g', 17));
    return 0;
}
