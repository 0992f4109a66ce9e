#pragma once

#include "base/Dialogs.h"

#include <QString>
#include <QTextStream>

// The messages a headless export meets (scenes that cannot be read, a scope
// that is empty) go to the error stream, one line each; a question is
// answered "Отмена", since nobody is there to answer it.
class StreamDialogs : public Dialogs
{
public:
    explicit StreamDialogs(QTextStream &err) : m_err(err) {}
    void showMessage(const QString &text) override
    {
        QString shown = text;
        shown.replace(u'\r', u'\n');
        m_err << "storyfold export: " << shown << '\n';
        m_err.flush();
        ++messagesShown;
    }
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::Cancel; }
    int messagesShown = 0;

private:
    QTextStream &m_err;
};
