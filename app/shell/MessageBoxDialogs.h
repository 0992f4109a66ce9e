#pragma once

#include "base/Dialogs.h"
#include "base/FileDialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

// The core's question/message and file-choice interfaces answered with Qt's
// own dialogs: message boxes titled "Вопрос" with the buttons "Да", "Нет"
// and "Отмена"; "\r" in a text is shown as a line break.
class MessageBoxDialogs : public Dialogs, public FileDialogs
{
    Q_DECLARE_TR_FUNCTIONS(MessageBoxDialogs)

public:
    explicit MessageBoxDialogs(QWidget *parent = nullptr) : m_parent(parent) {}

    void showMessage(const QString &text) override;
    Answer ask(const QString &title, const QString &text, bool withCancel, QuestionKind kind) override;

    QString chooseOpenFile(const QString &title, const QString &filter, const QString &proposed) override;
    QString chooseSaveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
                           const QString &proposed) override;

    // "\r\n" and "\r" become "\n".
    static QString displayText(const QString &text);

    // The window a box opens over: the program's window the user is in, or
    // the owner given at construction.
    QWidget *askingWindow() const;

private:
    QPointer<QWidget> m_parent;
};
