#include "widgets/BackgroundWork.h"

#include "base/Guard.h"

#include <QThread>

BackgroundWork::BackgroundWork(QObject *parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork()
{
    if (!m_thread)
        return;
    requestStop();
    m_thread->wait();
    delete m_thread;
}

void BackgroundWork::start(Work work)
{
    if (m_thread)
        return;
    m_stop.store(false);
    m_failed = false;
    m_failure.clear();
    m_thread = QThread::create([this, work = std::move(work)] {
        try {
            work(*this);
        } catch (...) {
            m_failed = true;
            m_failure = currentErrorText();
        }
    });
    // Queued behind every report the run sent before it ended. A run that
    // stopAndWait already delivered leaves this call behind; its number
    // keeps it from ending a later run.
    const quint64 run = ++m_runNumber;
    connect(
        m_thread, &QThread::finished, this,
        [this, run] {
            if (run == m_runNumber)
                deliver();
        },
        Qt::QueuedConnection);
    m_thread->start();
}

void BackgroundWork::stopAndWait()
{
    if (!m_thread)
        return;
    requestStop();
    deliver();
}

void BackgroundWork::deliver()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    Q_EMIT finished();
}
