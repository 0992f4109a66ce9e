#pragma once

#include "settings/SettingsLocation.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QString>

// A settings location of its own under `folder`, as on a user's first run:
// the local data folder exists, the program's settings folder in it does
// not. Each window of a test takes its own, so no test reads another's
// settings.
inline SettingsLocation freshSettingsLocation(const QString &folder, const QString &configRoot)
{
    QDir().mkpath(folder);
    QProcessEnvironment env;
    env.insert(QStringLiteral("LOCALAPPDATA"), folder);
    return SettingsLocation::forUser(env, configRoot);
}
