#pragma once

#include "base/Dialogs.h"

#include <QList>
#include <QStringList>

// Answers questions from a queue and records everything shown, so a test can
// drive the document life headless and check the exact texts.
class ScriptedDialogs : public Dialogs
{
public:
    struct Question
    {
        QString title;
        QString text;
        bool withCancel = false;
        QuestionKind kind = QuestionKind::Confirmation;
    };

    void showMessage(const QString &text) override { messages.append(text); }

    Answer ask(const QString &title, const QString &text, bool withCancel, QuestionKind kind) override
    {
        questions.append({title, text, withCancel, kind});
        // An unscripted question is a test fault; answering "Closed" keeps it visible.
        return answers.isEmpty() ? Answer::Closed : answers.takeFirst();
    }

    QList<Answer> answers;
    QStringList messages;
    QList<Question> questions;
};
