/*
 * Builds the two names a frame address travels under and reads either one back. Both writers use
 * the same field order and pad the frame to three digits, and the parser accepts either letter set
 * in any case.
 */
#include "timeline/ClipName.h"

#include <QRegularExpression>

namespace ClipName {

QString of(const FrameAddress &address)
{
    // Frame 5 is written as "005"; the width is a minimum, so frames above 999 print in full.
    return QStringLiteral("Ч%1-Э%2-С%3-К%4")
        .arg(address.part)
        .arg(address.episode)
        .arg(address.scene)
        .arg(address.frame, 3, 10, QLatin1Char('0'));
}

QString imageFileOf(const FrameAddress &address)
{
    return QStringLiteral("ch%1-e%2-s%3-k%4.png")
        .arg(address.part)
        .arg(address.episode)
        .arg(address.scene)
        .arg(address.frame, 3, 10, QLatin1Char('0'));
}

std::optional<FrameAddress> parse(const QString &name)
{
    // At most six digits for part, episode and scene and seven for frame keep toInt inside int
    // range; being a static local, the pattern is built once.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:Ч|CH)([0-9]{1,6})-(?:Э|E)([0-9]{1,6})-(?:С|S)([0-9]{1,6})-(?:К|K)([0-9]{1,7})(?:\\.PNG)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(name.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    FrameAddress a{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    // A zero field such as "ch0-e1-s1-k001" matches the pattern but is refused here, since every
    // number counts from 1.
    if (a.part < 1 || a.episode < 1 || a.scene < 1 || a.frame < 1)
        return std::nullopt;
    return a;
}

} // namespace ClipName
