/*
 * Modal time report dialog: a read-only, non-wrapping memo above a panel with a close button.
 * fillReport builds a FilmTimeReport from the project file and shows each of its messages through
 * Dialogs before putting the report's lines into the memo. showReport fills the memo with the
 * default locale, centres the dialog on its owner and runs it.
 */
#include "report/TFormReportTime.h"

#include "base/Dialogs.h"
#include "script/FilmTimeReport.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormReportTime::TFormReportTime(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormReportTime"));
    setWindowTitle(tr("Время"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(520, 480);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MemoTime"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    m_close = new QPushButton(tr("Закрыть"), panel);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    row->addStretch(1);
    row->addWidget(m_close);
    // Closing through the button accepts the dialog, which ends the exec in showReport.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo, 1);
    layout->addWidget(panel);
}

void TFormReportTime::fillReport(const QString &projectFile, const QString &framesFolder, int framesPerSecond,
                                 Dialogs &dialogs, const QLocale &locale)
{
    m_memo->clear();
    const FilmTimeReport report = FilmTimeReport::forProjectFile(projectFile, framesFolder, framesPerSecond);
    for (const QString &message : report.messages)
        dialogs.showMessage(message);
    // The first character of the locale's decimal point goes to the report, so under a locale
    // whose decimal point is ',' fractional times are written with a comma; lines are joined with
    // '\n'.
    m_memo->setPlainText(report.lines(locale.decimalPoint().at(0)).join(QLatin1Char('\n')));
}

void TFormReportTime::showReport(const QString &projectFile, const QString &framesFolder, int framesPerSecond,
                                 Dialogs &dialogs)
{
    // The default QLocale here is the application's current locale.
    fillReport(projectFile, framesFolder, framesPerSecond, dialogs);
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    // exec blocks until the dialog is closed, so the caller continues only after the report is
    // dismissed.
    exec();
}
