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

// The update check of one run: `IdleTimer1` ticks every 10 s; the first tick
// that finds automatic checking on (and no dialog open) runs the update
// procedure, once per run. The download's progress goes to `ProgressBar1`.
class UpdateCheck : public QObject, private UpdateProgress
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 10000;

    UpdateCheck(const Settings &settings, Dialogs &dialogs, QProgressBar &progressBar,
                const IntegrationOptions &options, QObject *parent);
    ~UpdateCheck() override;

    QTimer &IdleTimer1() const { return *m_timer; }
    // The update-check pending flag: set at start, cleared by the check.
    bool checkPending() const { return m_pending; }
    UpdateProcedure &procedure() const { return *m_procedure; }

    void IdleTimer1Timer();

    // As the main window implements it: the bar follows the download once
    // its length is known.
    void ReportProgress(const QString &status, qint64 received, qint64 expected);

Q_SIGNALS:
    // The installer runs: the program must close so that it can replace it.
    void installerStarted();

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
