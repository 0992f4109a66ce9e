// The writer threads: asking for more than the machine has cores gives one
// per core, since more threads only hold more images in memory.
#include "output/WorkerPool.h"

#include <QThread>
#include <QtTest>

class TestWorkerPool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threadsNeverOutnumberCores_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("threads");
        const int cores = std::max(1, QThread::idealThreadCount());
        QTest::newRow("one per core") << 0 << cores;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("more than cores") << cores + 7 << cores;
        QTest::newRow("256") << 256 << cores;
    }
    void threadsNeverOutnumberCores()
    {
        QFETCH(int, requested);
        QFETCH(int, threads);
        WorkerPool pool(requested, 2);
        QCOMPARE(pool.threadCount(), threads);
        QCOMPARE(WorkerPool::threadCountFor(requested), threads);
    }
};

QTEST_GUILESS_MAIN(TestWorkerPool)
#include "tst_workerpool.moc"
