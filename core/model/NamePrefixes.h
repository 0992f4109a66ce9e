#pragma once

#include <QString>

// The words new parts, episodes and scenes are named with, followed by their
// number ("Сцена3"). The user can change them in the preferences.
struct NamePrefixes
{
    QString part = QStringLiteral("Часть");
    QString episode = QStringLiteral("Эпизод");
    QString scene = QStringLiteral("Сцена");
};
