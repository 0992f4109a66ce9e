#pragma once

#include <QDialog>

class BackgroundWork;
class QLabel;
class QProgressBar;
class QPushButton;

// The small window a long piece of work shows while it runs: what is being
// done, a progress bar and "Отмена". It is modal to the whole program, so
// nothing the work relies on (the open scene, the project) changes under it.
// Esc, the button and the window's close button ask the work to stop
// (`stopRequested`); the window stays up, saying so, until its owner ends it
// with finish() once the work has ended, which also deletes it.
class WorkProgressDialog : public QDialog
{
    Q_OBJECT
public:
    WorkProgressDialog(const QString &title, const QString &text, QWidget *parent);

    QProgressBar &progressBar() const { return *m_bar; }
    QPushButton &cancelButton() const { return *m_cancel; }

    void setProgress(int done, int total);
    // Shows how far `work` got and asks it to stop on a stop request.
    void follow(BackgroundWork &work);
    // Closes the window and lets it go; the work has ended.
    void finish();

    void reject() override;

Q_SIGNALS:
    void stopRequested();

private:
    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
};
