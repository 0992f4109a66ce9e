#include "model/DurationNormalizer.h"

#include <QString>

double normalizeDuration(double value, int framesPerSecond)
{
    // Past 10^12 seconds a double no longer keeps two exact decimals beside
    // the seconds: the frames would come back different at the next step.
    if (!(value > 0) || framesPerSecond < 1 || value >= 1e12)
        return value;

    // The rule works on the number as written, shortest form, so 1.5 reads
    // as "1.5" (F = 50) rather than as a binary fraction.
    const QString text = QString::number(value, 'g', 15);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return value;

    bool secondsOk = false;
    qint64 seconds = text.left(dot).toLongLong(&secondsOk);
    QString digits = text.mid(dot + 1, 2);
    if (digits.size() == 1)
        digits += QLatin1Char('0');
    bool framesOk = false;
    int frames = digits.toInt(&framesOk);
    if (!secondsOk || !framesOk || digits.size() != 2 || !digits.at(0).isDigit() || !digits.at(1).isDigit())
        return value; // exponent form: far below one frame

    if (frames == 99)
        frames = framesPerSecond - 1;
    if (frames >= framesPerSecond) {
        seconds += frames / framesPerSecond;
        frames %= framesPerSecond;
    }
    return double(seconds) + frames / 100.0;
}
