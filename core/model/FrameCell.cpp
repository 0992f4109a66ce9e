#include "model/FrameCell.h"

namespace {
const QString OpenTag = QStringLiteral("<q>");
const QString CloseTag = QStringLiteral("</q>");
const QChar DurationSeparator = QLatin1Char('|');
} // namespace

QString FrameCell::format(const QString &text, const QString &picture, const QString &duration)
{
    return OpenTag + picture + DurationSeparator + duration + CloseTag + text;
}

FrameCell FrameCell::parse(const QString &cell)
{
    FrameCell parsed;
    parsed.text = cell;
    parsed.hasDuration = split(parsed.text, parsed.picture, parsed.duration);
    return parsed;
}

bool FrameCell::split(QString &cell, QString &picture, QString &duration)
{
    picture.clear();
    duration.clear();

    // Indexes are 0-based here; a "</q>" at the very start means no block.
    const qsizetype close = cell.indexOf(CloseTag);
    if (close <= 0)
        return false;

    // The block starts after the first "<q>". A cell with no "<q>" before
    // its "</q>" is never written by the program; its block is taken to run
    // from the start of the string so the text after "</q>" still comes out.
    const qsizetype open = cell.indexOf(OpenTag);
    const qsizetype innerStart = (open >= 0 && open < close) ? open + OpenTag.size() : 0;
    const QString inner = cell.mid(innerStart, qMax<qsizetype>(0, close - innerStart));
    cell = cell.mid(close + CloseTag.size());

    const qsizetype bar = inner.indexOf(DurationSeparator);
    if (bar < 0) {
        picture = inner;
        return false;
    }
    picture = inner.left(bar);
    duration = inner.mid(bar + 1);
    return true;
}
