#include "update/VersionReply.h"

#include "base/Failure.h"

#include <QCoreApplication>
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

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

int VersionReply::offeredVersion(const QByteArray &body)
{
    if (body.isEmpty())
        return 0;
    QByteArrayView number(body);
    if (number.endsWith("\r\n"))
        number.chop(2);
    else if (number.endsWith('\n'))
        number.chop(1);
    // Checked byte by byte: the library's number parsers take a sign, blanks
    // and stop at a zero byte, and each of those once let a garbled reply count.
    bool digitsOnly = !number.isEmpty() && number.size() <= MaxDigits;
    for (const char c : number)
        digitsOnly = digitsOnly && isAsciiDigit(c);
    if (!digitsOnly)
        throw Failure(QCoreApplication::translate("VersionReply", "ответ сервера \"%1\" не является числом").arg(excerpt(body)));
    int version = 0;
    for (const char c : number)
        version = version * 10 + (c - '0');
    return version;
}
