// The installer's download from a loopback server that sends without end, as
// fast as it is taken, until the size cap (256 MiB, or the first argument in
// MiB) ends it: the longest the event loop went without a turn, and the most
// resident memory above the idle program, each beside the same measures over
// an idle event loop of 3 s run first, in the same run.

#include "update/InstallerDownload.h"
#include "update/UpdateLimits.h"
#include "update/UpdateProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {
// Default cap in MiB; main shifts it left by 20 to get bytes, so 256 becomes 268,435,456.
constexpr qint64 DefaultCapMiB = 256;
// Length of the baseline run in ms; the idle watch stops on the first tick after its timer passes
// 3000.
constexpr qint64 IdleMs = 3000;

// Resident memory of this process in KiB.
qint64 residentKiB()
{
    // Read from the Linux proc file; where it cannot be opened, the function gives -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmRSS:    12345 kB": mid(6) drops the label, trimming leaves "12345
    // kB", and the first space-separated field is the number. With no such line the result is -1.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Answers every request with a body that never ends.
class EndlessServer : public QObject
{
public:
    EndlessServer() : m_server(new QTcpServer(this))
    {
        // Port 0 lets the system pick a free port, which port() reports afterwards.
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every connection queued since the signal, not just one.
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // The answer starts on the first read that holds the blank line ending the
                    // request headers; the property keeps any later read on the same socket from
                    // sending a second header and a second feed.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    // No Content-Length and Connection: close, so the client sees no end to the
                    // body until the socket closes.
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
                    const QByteArray chunk(64 * 1024, '#');
                    // Refills in 64 KiB chunks while less than 1 MiB is queued, and runs again on
                    // each bytesWritten, so sending keeps pace with the client's reading without
                    // an unbounded queue.
                    auto topUp = [socket, chunk] {
                        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20))
                            socket->write(chunk);
                    };
                    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
                    topUp();
                });
            }
        });
    }
    quint16 port() const { return m_server->serverPort(); }

private:
    QTcpServer *m_server;
};

// Progress that shows nothing, so no drawing enters the measurement.
struct NoProgress : UpdateProgress
{
    void showProgress() override {}
    void hideProgress() override {}
    void reportProgress(const QString &, qint64, qint64) override {}
};

// longestGapMs is the longest wait between two ticks; peakKiB is absolute, and main subtracts the
// idle figure.
struct Watch
{
    qint64 longestGapMs = 0;
    qint64 peakKiB = 0;
};

// Turns of the event loop every millisecond while `running` says so.
Watch watchEventLoop(const std::function<bool()> &running)
{
    // The gap between two 1 ms ticks grows only when something holds the loop, so the longest gap
    // is the longest time the loop went without a turn.
    Watch watch;
    QElapsedTimer sinceLast;
    sinceLast.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The first gap counts from sinceLast.start(), so it includes setting up the timer and
        // loop.
        watch.longestGapMs = std::max(watch.longestGapMs, sinceLast.restart());
        watch.peakKiB = std::max(watch.peakKiB, residentKiB());
        // running() is asked after each tick, so the watch ends within about one tick of the
        // condition turning false.
        if (!running())
            loop.quit();
    });
    tick.start();
    loop.exec();
    return watch;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // The server gets its own thread so its writing does not take turns from the loop being
    // measured.
    QThread serverThread;
    auto *server = new EndlessServer;
    server->moveToThread(&serverThread);
    // The server is deleted in its own thread when that thread finishes.
    QObject::connect(&serverThread, &QThread::finished, server, &QObject::deleteLater);
    serverThread.start();

    const qint64 capMiB = argc > 1 ? QByteArray(argv[1]).toLongLong() : DefaultCapMiB;
    QTemporaryDir dir;
    QNetworkAccessManager network;
    NoProgress progress;
    UpdateLimits limits;
    // Bytes from MiB: 256 << 20 = 268,435,456.
    limits.installerBytes = capMiB << 20;
    // Taken before either watch, so both memory figures are measured from this same point.
    const qint64 idleKiB = residentKiB();
    QElapsedTimer idle;
    idle.start();
    const Watch baseline = watchEventLoop([&] { return idle.elapsed() < IdleMs; });

    InstallerDownload download(network, progress, limits);
    bool finished = false;
    InstallerDownload::Result result;
    QElapsedTimer took;
    took.start();
    download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/storyfold.exe").arg(server->port())),
                   dir.filePath(QStringLiteral("storyfold+.exe")), [&](const InstallerDownload::Result &r) {
                       result = r;
                       finished = true;
                   });
    // Runs the loop until the download's callback sets finished.
    const Watch during = watchEventLoop([&] { return !finished; });
    const qint64 durationMs = took.elapsed();

    serverThread.quit();
    serverThread.wait();

    // result.bytes >> 20 gives whole MiB, e.g. 268,435,456 bytes prints as 256.
    out << "installer download, endless server, cap " << capMiB << " MiB: " << (result.bytes >> 20) << " MiB taken in "
        << durationMs << " ms (" << result.error << ")\n";
    out << "  longest event-loop gap: " << during.longestGapMs
        << " ms (idle loop before, 3 s: " << baseline.longestGapMs << " ms)\n";
    // Dividing by 1024 turns KiB into whole MiB, dropping the remainder.
    out << "  resident memory above idle: " << (during.peakKiB - idleKiB) / 1024
        << " MiB (idle loop before: " << (baseline.peakKiB - idleKiB) / 1024 << " MiB)\n";
    return 0;
}
