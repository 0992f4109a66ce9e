#include "update/VersionReply.h"

#include "base/Failure.h"

#include <QString>

namespace {
// A short, printable excerpt of what came back, for the message.
QString excerpt(const QByteArray &body)
{
    constexpr int Shown = 40;
    QString text = QString::fromUtf8(body.left(Shown * 4)).simplified();
    for (QChar &c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    if (text.size() > Shown)
        text = text.left(Shown) + QStringLiteral("…");
    return text;
}
} // namespace

bool VersionReply::offersNewerVersion(const QByteArray &body)
{
    if (body.isEmpty())
        return false;
    // Blanks around the number (a trailing line end) are not part of it.
    bool ok = false;
    const int version = body.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Failure(QStringLiteral("ответ сервера \"") + excerpt(body) + QStringLiteral("\" не является числом"));
    return version > RunningMajorVersion;
}
