#include "FrameCell.h"

namespace {
const QString OpenTag = QStringLiteral("<q>");
const QString CloseTag = QStringLiteral("</q>");
const QChar DurationSeparator = QLatin1Char('|');
} // namespace

QString FormatFrameCell(const QString &text, const QString &picture, const QString &duration)
{
    return OpenTag + picture + DurationSeparator + duration + CloseTag + text;
}

bool extractBMPandTime(QString &cell, QString &picture, QString &duration)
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

QString pictureFileName(const QString &picturePath)
{
    const qsizetype cut = qMax(picturePath.lastIndexOf(QLatin1Char('/')),
                               picturePath.lastIndexOf(QLatin1Char('\\')));
    return picturePath.mid(cut + 1);
}

QString pictureBaseName(const QString &picturePath)
{
    const QString name = pictureFileName(picturePath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FrameThumbnailPath(const QString &projectFolderPath, const QString &picturePath)
{
    const QString base = pictureBaseName(picturePath);
    if (base.isEmpty())
        return {};
    QString folder = projectFolderPath;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("images/tub/") + base + QStringLiteral(".jpg");
}
