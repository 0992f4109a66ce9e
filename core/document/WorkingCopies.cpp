/*
 * Carries out working-copy saves as staged batches. Each public operation goes through batched(),
 * which opens a batch unless one is already open. Inside a batch, stageWrite fully writes and
 * flushes an AtomicFileWriter but does not commit it; renames and removals are only queued as
 * Pending entries. commitBatch then carries out the queue in the order it was staged and reports
 * each step through afterStep. discardBatch drops the queue instead.
 */
#include "document/WorkingCopies.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    // On Windows the wide string keeps every character; elsewhere the name is turned into bytes
    // with Qt's file-name encoding.
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// QFile::rename refuses an existing target; the promotion needs the one-step
// replacement the file system offers, so the real file is never absent.
void renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        throw Failure(QCoreApplication::translate("WorkingCopies", "Не могу переименовать %1 в %2: %3")
                          .arg(from, to, QString::fromStdString(error.message())));
}

} // namespace

QStringList WorkingCopies::listIn(const QString &folder)
{
    // QDir("") would mean the current directory, so an empty folder returns nothing.
    if (folder.isEmpty())
        return {};
    // QDir::Hidden also lists working copies that the file system marks as hidden.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("~*.rka")}, QDir::Files | QDir::Hidden, QDir::Name);
    QStringList copies;
    // The name filter ignores case; the extension of our files is lower case.
    for (const QString &name : names)
        if (name.startsWith(u'~') && name.endsWith(QLatin1String(".rka")))
            copies << name;
    return copies;
}

QStringList WorkingCopies::oldCopiesIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("~*.rka.old")}, QDir::Files | QDir::Hidden, QDir::Name);
    QStringList olds;
    for (const QString &name : names)
        if (name.startsWith(u'~') && name.endsWith(QLatin1String(".rka.old")))
            olds << name;
    return olds;
}

QByteArray WorkingCopies::readAll(const QString &path)
{
    QFile file(path);
    const FileKind kind = openRegularFile(file);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(path, kind, tr("Файл %1 не найден").arg(path)));
    // The file is regular but could not be opened, for example for lack of rights.
    if (!file.isOpen())
        throw Failure(tr("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // Errors while reading show up only through error(), so it is checked after readAll.
    if (file.error() != QFileDevice::NoError)
        throw Failure(tr("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    return bytes;
}

void WorkingCopies::writeAtomic(const QString &path, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(path);
    // An empty reason means the write succeeded.
    const QString reason = writeFileAtomically(path, bytes);
    if (!reason.isEmpty())
        throw Failure(tr("Не могу записать файл %1: %2").arg(path, reason));
}

// One queued file action of a batch, with the step it reports once it is done.
struct WorkingCopies::Pending
{
    enum class Kind { Write, Rename, Remove } kind;
    QString path;                           // the file written, renamed to or removed
    QString from;                           // Rename: the file given that name
    std::unique_ptr<AtomicFileWriter> file; // Write: the finished temporary file
    Step step;
    QString stepPath;
};

WorkingCopies::WorkingCopies() = default;
WorkingCopies::~WorkingCopies() = default;

void WorkingCopies::step(Step s, const QString &path)
{
    if (afterStep)
        afterStep(s, path);
}

void WorkingCopies::beginBatch()
{
    // Anything left queued from an earlier batch is dropped first, so it never gets committed with
    // this batch.
    discardBatch();
    m_batch = true;
}

void WorkingCopies::discardBatch()
{
    m_batch = false;
    m_pending.clear(); // unfinished writers remove their temporary files
}

void WorkingCopies::commitBatch()
{
    m_batch = false;
    std::vector<std::unique_ptr<Pending>> pending;
    // The queue is moved into a local vector first. If an action throws, the rest of the queue is
    // destroyed with that vector, and the actions already done stay done.
    pending.swap(m_pending);
    for (const std::unique_ptr<Pending> &p : pending) {
        switch (p->kind) {
        case Pending::Kind::Write:
            if (!p->file->commit())
                throw Failure(tr("Не могу записать файл %1: %2").arg(p->path, p->file->errorString()));
            break;
        case Pending::Kind::Rename:
            renameOver(p->from, p->path);
            break;
        case Pending::Kind::Remove:
            if (QFileInfo::exists(p->path) && !QFile::remove(p->path))
                throw Failure(tr("Не могу удалить файл %1").arg(p->path));
            break;
        }
        // The step is reported only after its action has succeeded; a hook that throws here stops
        // the remaining actions.
        step(p->step, p->stepPath);
    }
}

void WorkingCopies::batched(const std::function<void()> &work)
{
    // Inside an open batch, the work joins that batch and is committed by whoever opened it.
    if (m_batch) {
        work();
        return;
    }
    beginBatch();
    try {
        work();
        commitBatch();
    } catch (...) {
        // A failure in the work or the commit drops what is still queued, and then the exception
        // goes on to the caller.
        discardBatch();
        throw;
    }
}

void WorkingCopies::stageWrite(const QString &path, const QByteArray &bytes, Step s, const QString &stepPath)
{
    ProjectLayout::requireNoLink(path);
    auto file = std::make_unique<AtomicFileWriter>(path);
    // finishWriting leaves the content flushed in the temporary file; the target changes only when
    // commit runs in commitBatch.
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !file->finishWriting())
        throw Failure(tr("Не могу записать файл %1: %2").arg(path, file->errorString()));
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Write;
    p->path = path;
    p->file = std::move(file);
    p->step = s;
    p->stepPath = stepPath;
    m_pending.push_back(std::move(p));
}

void WorkingCopies::writeRotating(const QString &copyPath, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(copyPath);
    batched([&] {
        // The backup is queued before the new content, so ".old" holds the previous copy before
        // the copy is replaced.
        if (QFileInfo::exists(copyPath))
            stageWrite(ProjectLayout::oldOf(copyPath), readAll(copyPath), Step::OldBackedUp, copyPath);
        stageWrite(copyPath, bytes, Step::Replaced, copyPath);
    });
}

void WorkingCopies::promote(const QString &realPath)
{
    const QString copy = ProjectLayout::workingCopyOf(realPath);
    if (!QFileInfo::exists(copy))
        return;
    ProjectLayout::requireNoLink(realPath);
    ProjectLayout::requireNoLink(copy);
    batched([&] {
        // The real file's content is copied to ".old" before the working copy is renamed over it,
        // so the real file is never missing.
        if (QFileInfo::exists(realPath))
            stageWrite(ProjectLayout::oldOf(realPath), readAll(realPath), Step::OldBackedUp, realPath);
        auto p = std::make_unique<Pending>();
        p->kind = Pending::Kind::Rename;
        p->from = copy;
        p->path = realPath;
        p->step = Step::Replaced;
        p->stepPath = realPath;
        m_pending.push_back(std::move(p));
    });
}

void WorkingCopies::replaceKeepingOld(const QString &realPath, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(realPath);
    batched([&] {
        if (QFileInfo::exists(realPath)) {
            const QByteArray previous = readAll(realPath);
            // Saving unchanged content leaves the existing ".old" as it is.
            if (previous != bytes)
                stageWrite(ProjectLayout::oldOf(realPath), previous, Step::OldBackedUp, realPath);
        }
        stageWrite(realPath, bytes, Step::Replaced, realPath);
    });
}

void WorkingCopies::remove(const QString &path)
{
    // A missing file returns at once, without opening a batch.
    if (!QFileInfo::exists(path))
        return;
    batched([&] {
        auto p = std::make_unique<Pending>();
        p->kind = Pending::Kind::Remove;
        p->path = path;
        p->step = Step::CopyRemoved;
        p->stepPath = path;
        m_pending.push_back(std::move(p));
    });
}

bool WorkingCopies::removeAllIn(const QString &folder)
{
    bool all = true;
    // These removals happen right away, even inside an open batch. A failure is noted and the
    // other files are still tried.
    for (const QString &name : listIn(folder) + oldCopiesIn(folder)) {
        const QString path = QDir(folder).filePath(name);
        if (!QFile::remove(path))
            all = false;
        else
            step(Step::CopyRemoved, path);
    }
    return all;
}
