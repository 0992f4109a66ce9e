#pragma once

#include <QString>

// File choices the document life needs from the user. The application shows
// Qt's file dialogs; tests return names from a script. An empty result means
// the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // `filter` uses Qt's form, e.g. "*.rka (*.rka);;*.* (*)".
    virtual QString chooseOpenFile(const QString &title, const QString &filter, const QString &proposed) = 0;
    virtual QString chooseSaveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
                                   const QString &proposed) = 0;
};
