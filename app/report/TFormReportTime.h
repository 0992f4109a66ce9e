#pragma once

#include <QDialog>
#include <QLocale>

class Dialogs;
class QPlainTextEdit;
class QPushButton;

// `FormReportTime` ("Время"): the running time of every scene, episode and
// part and of the whole film, computed from the saved files. Modal, on top,
// centred on the main window; the memo `MemoTime` above a bottom panel with
// "Закрыть".
class TFormReportTime : public QDialog
{
    Q_OBJECT
public:
    explicit TFormReportTime(QWidget *owner);

    QPlainTextEdit &MemoTime() const { return *m_memo; }
    QPushButton &ButtonClose() const { return *m_close; }

    // Fills the memo with the report for the saved project file (nothing for
    // a missing or non-project file), telling the user of each failure.
    // Times are seconds and frames at `framesPerSecond`.
    void fillReport(const QString &projectFile, const QString &framesFolder, int framesPerSecond, Dialogs &dialogs,
                    const QLocale &locale = QLocale());
    // `MenuItemGetTimeClick` after the panels are closed: the report, then
    // the window, shown even when the report is empty.
    void showReport(const QString &projectFile, const QString &framesFolder, int framesPerSecond, Dialogs &dialogs);

private:
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_close = nullptr;
};
