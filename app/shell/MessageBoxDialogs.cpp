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

void MessageBoxDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), displayText(text), QMessageBox::NoButton,
                    m_parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

Answer MessageBoxDialogs::ask(const QString &title, const QString &text, bool withCancel, QuestionKind kind)
{
    QMessageBox box(kind == QuestionKind::Warning ? QMessageBox::Warning : QMessageBox::Question, title,
                    displayText(text), QMessageBox::NoButton, m_parent);
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton *cancel = withCancel ? box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole) : nullptr;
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
    return QFileDialog::getOpenFileName(m_parent, title, proposed, filter);
}

QString MessageBoxDialogs::chooseSaveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
                                          const QString &proposed)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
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
