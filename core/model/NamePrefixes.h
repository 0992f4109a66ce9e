#pragma once

#include <QCoreApplication>
#include <QString>

// The words new parts, episodes and scenes are named with, followed by their
// number ("Сцена3"). The user can change them in the preferences. They are in
// the user's language: they become new names in the project, and names
// already stored there never change with it.
struct NamePrefixes
{
    Q_DECLARE_TR_FUNCTIONS(NamePrefixes)

public:
    QString part = tr("Часть");
    QString episode = tr("Эпизод");
    QString scene = tr("Сцена");
};
