#pragma once

#include "base/FileDialogs.h"

#include <QList>
#include <QStringList>

// File choices answered from two queues (open and save); every dialog shown
// is recorded with its title, filter and proposed name. An empty queue
// answers as a user who cancels.
class ScriptedFileDialogs : public FileDialogs
{
public:
    struct Choice
    {
        QString title;
        QString filter;
        QString proposed;
        bool save = false;
    };

    QString chooseOpenFile(const QString &title, const QString &filter, const QString &proposed) override
    {
        shown.append({title, filter, proposed, false});
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString chooseSaveFile(const QString &title, const QString &filter, const QString &, const QString &proposed) override
    {
        shown.append({title, filter, proposed, true});
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    QStringList titles() const
    {
        QStringList out;
        for (const Choice &c : shown)
            out << c.title;
        return out;
    }

    QStringList openAnswers;
    QStringList saveAnswers;
    QList<Choice> shown;
};
