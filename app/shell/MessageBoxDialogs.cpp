#include "shell/MessageBoxDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString MessageBoxDialogs::displayText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QWidget *MessageBoxDialogs::askingWindow() const
{
    // A question is asked by the window the user is working in: the scene
    // tree, the painter or a dialog of the program. Parented to the main
    // window instead, it would open underneath that window and the program
    // would look frozen behind an unseen modal box.
    QWidget *active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    // Only the owner's own windows count (isAncestorOf stops at a window's edge).
    const QWidget *owner = m_parent ? m_parent->window() : nullptr;
    for (const QWidget *w = active; owner && w; w = w->parentWidget())
        if (w == owner)
            return active;
    return m_parent;
}

void MessageBoxDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), displayText(text), QMessageBox::NoButton,
                    askingWindow());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

Answer MessageBoxDialogs::ask(const QString &title, const QString &text, bool withCancel, QuestionKind kind)
{
    QMessageBox box(kind == QuestionKind::Warning ? QMessageBox::Warning : QMessageBox::Question, title,
                    displayText(text), QMessageBox::NoButton, askingWindow());
    QPushButton *yes = box.addButton(tr("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr("Нет"), QMessageBox::NoRole);
    QPushButton *cancel = withCancel ? box.addButton(tr("Отмена"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(yes);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    const auto *clicked = box.clickedButton();
    if (clicked == yes)
        return Answer::Yes;
    if (clicked == no)
        return Answer::No;
    if (cancel && clicked == cancel)
        return Answer::Cancel;
    return Answer::Closed;
}

QString MessageBoxDialogs::chooseOpenFile(const QString &title, const QString &filter, const QString &proposed)
{
    return QFileDialog::getOpenFileName(askingWindow(), title, proposed, filter);
}

QString MessageBoxDialogs::chooseSaveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
                                          const QString &proposed)
{
    QFileDialog dialog(askingWindow(), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The core asks itself whether to overwrite ("Перезаписать этот файл ?").
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QString suffix = defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
