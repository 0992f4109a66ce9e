#include "integration/UpdateCheck.h"

#include "integration/IntegrationOptions.h"
#include "settings/Settings.h"
#include "update/InstallerStarter.h"
#include "update/ReleaseKey.h"
#include "update/UpdateProcedure.h"

#include <QApplication>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <limits>

UpdateCheck::UpdateCheck(const Settings &settings, Dialogs &dialogs, QProgressBar &progressBar,
                         const IntegrationOptions &options, QObject *parent)
    : QObject(parent), m_settings(settings), m_bar(progressBar)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("IdleTimer1"));
    m_timer->setInterval(IntervalMs);
    // Restarted on every input: a coarse timer would round the idle time.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &UpdateCheck::IdleTimer1Timer);

    m_network = new QNetworkAccessManager(this);
    InstallerStarter *starter = options.installerStarter;
    if (!starter) {
        m_ownStarter = std::make_unique<DetachedInstallerStarter>();
        starter = m_ownStarter.get();
    }
    // Never the current folder: the installer goes where the user's cached files go.
    const QString cacheFolder = options.cacheFolder.isEmpty()
                                    ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                    : options.cacheFolder;
    const QByteArray key = options.updateKey.isEmpty() ? releasePublicKey() : options.updateKey;
    UpdateProcedure::Context context{*m_network, dialogs, *this, *starter, cacheFolder, key};
    m_procedure = new UpdateProcedure(std::move(context), this);
    connect(m_procedure, &UpdateProcedure::installerStarted, this, &UpdateCheck::installerStarted);
    connect(m_procedure, &UpdateProcedure::unreachable, this,
            [this](const QString &reason) { Q_EMIT statusNote(tr("Сервер обновлений недоступен: %1").arg(reason)); });
    m_bar.installEventFilter(this);
    m_bar.setToolTip(tr("Щёлкните, чтобы прервать загрузку обновления"));
    if (options.updateCheck) {
        // Input anywhere in the program means the user is busy: the idle
        // time starts again.
        QCoreApplication::instance()->installEventFilter(this);
        m_timer->start();
    }
}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::IdleTimer1Timer()
{
    // The check waits while checking is off, and while a dialog has the
    // user's attention: its question would pop up over it.
    if (!m_pending || !m_settings.autoUpdate || QApplication::activeModalWidget())
        return;
    m_pending = false;
    m_timer->stop();
    m_procedure->start(m_settings.updateServer, UpdateProcedure::Trigger::Automatic);
}

void UpdateCheck::checkNow()
{
    if (m_procedure->isRunning())
        return;
    m_pending = false;
    m_timer->stop();
    m_procedure->start(m_settings.updateServer, UpdateProcedure::Trigger::User);
}

bool UpdateCheck::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        if (m_timer->isActive())
            m_timer->start();
        if (watched == &m_bar && event->type() == QEvent::MouseButtonPress)
            m_procedure->cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void UpdateCheck::ReportProgress(const QString &, qint64 received, qint64 expected)
{
    if (expected <= 0)
        return;
    // The bar counts in int; a longer file is shown in proportion.
    const qint64 scale = expected / std::numeric_limits<int>::max() + 1;
    m_bar.setMaximum(static_cast<int>(expected / scale));
    m_bar.setValue(static_cast<int>(std::min(received, expected) / scale));
}

void UpdateCheck::showProgress()
{
    m_bar.setRange(0, 1);
    m_bar.setValue(0);
    m_bar.show();
}

void UpdateCheck::hideProgress()
{
    m_bar.hide();
}
