#pragma once

#include "update/UpdateProgress.h"

#include <QObject>
#include <memory>

class Dialogs;
class InstallerStarter;
class QNetworkAccessManager;
class QProgressBar;
class QTimer;
class UpdateProcedure;
struct IntegrationOptions;
struct Settings;

// The update check of one run: `IdleTimer1` ticks after 10 s without input
// (every key press, click or mouse move in the program starts the 10 s
// again); the first tick that finds automatic checking on (and no dialog
// open) runs the update procedure, once per run. "Проверить обновления" runs
// it at once, and then the idle check no longer does. The download's progress
// goes to `ProgressBar1`; a click on the bar stops the download.
class UpdateCheck : public QObject, private UpdateProgress
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 10000;
    static constexpr int StatusNoteMs = 15000; // how long the status bar shows `statusNote`

    UpdateCheck(const Settings &settings, Dialogs &dialogs, QProgressBar &progressBar,
                const IntegrationOptions &options, QObject *parent);
    ~UpdateCheck() override;

    QTimer &IdleTimer1() const { return *m_timer; }
    // The update-check pending flag: set at start, cleared by the check.
    bool checkPending() const { return m_pending; }
    UpdateProcedure &procedure() const { return *m_procedure; }

    void IdleTimer1Timer();
    // The check the user asked for: its failures are reported.
    void checkNow();

    // As the main window implements it: the bar follows the download once
    // its length is known.
    void ReportProgress(const QString &status, qint64 received, qint64 expected);

Q_SIGNALS:
    // The installer runs: the program must close so that it can replace it.
    void installerStarted();
    // A line for the status bar: the automatic check did not reach the server.
    void statusNote(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProgress() override;
    void hideProgress() override;
    void reportProgress(const QString &status, qint64 received, qint64 expected) override
    {
        ReportProgress(status, received, expected);
    }

    const Settings &m_settings;
    QProgressBar &m_bar;
    QTimer *m_timer = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    std::unique_ptr<InstallerStarter> m_ownStarter;
    UpdateProcedure *m_procedure = nullptr;
    bool m_pending = true;
};
