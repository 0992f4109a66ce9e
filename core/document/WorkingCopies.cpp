#include "document/WorkingCopies.h"

#include "base/ProjectLayout.h"
#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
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
        throw Failure(QStringLiteral("Не могу переименовать %1 в %2: %3")
                          .arg(from, to, QString::fromStdString(error.message())));
}

} // namespace

QStringList WorkingCopies::listIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("~*.rka")}, QDir::Files | QDir::Hidden, QDir::Name);
    QStringList copies;
    // The name filter ignores case; the extension of our files is lower case.
    for (const QString &name : names)
        if (name.startsWith(u'~') && name.endsWith(QLatin1String(".rka")))
            copies << name;
    return copies;
}

QByteArray WorkingCopies::readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void WorkingCopies::writeAtomic(const QString &path, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure(QStringLiteral("Не могу записать файл %1: %2").arg(path, file.errorString()));
}

void WorkingCopies::step(Step s, const QString &path)
{
    if (afterStep)
        afterStep(s, path);
}

void WorkingCopies::copyOver(const QString &from, const QString &to)
{
    writeAtomic(to, readAll(from));
}

void WorkingCopies::writeRotating(const QString &copyPath, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(copyPath);
    if (QFileInfo::exists(copyPath)) {
        copyOver(copyPath, ProjectLayout::oldOf(copyPath));
        step(Step::OldBackedUp, copyPath);
    }
    writeAtomic(copyPath, bytes);
    step(Step::Replaced, copyPath);
}

void WorkingCopies::promote(const QString &realPath)
{
    const QString copy = ProjectLayout::workingCopyOf(realPath);
    if (!QFileInfo::exists(copy))
        return;
    ProjectLayout::requireNoLink(realPath);
    ProjectLayout::requireNoLink(copy);
    if (QFileInfo::exists(realPath)) {
        copyOver(realPath, ProjectLayout::oldOf(realPath));
        step(Step::OldBackedUp, realPath);
    }
    renameOver(copy, realPath);
    step(Step::Replaced, realPath);
}

void WorkingCopies::replaceKeepingOld(const QString &realPath, const QByteArray &bytes)
{
    ProjectLayout::requireNoLink(realPath);
    if (QFileInfo::exists(realPath)) {
        const QByteArray previous = readAll(realPath);
        if (previous != bytes) {
            writeAtomic(ProjectLayout::oldOf(realPath), previous);
            step(Step::OldBackedUp, realPath);
        }
    }
    writeAtomic(realPath, bytes);
    step(Step::Replaced, realPath);
}

void WorkingCopies::remove(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        throw Failure(QStringLiteral("Не могу удалить файл %1").arg(path));
    step(Step::CopyRemoved, path);
}

bool WorkingCopies::removeAllIn(const QString &folder)
{
    bool all = true;
    for (const QString &name : listIn(folder)) {
        const QString path = QDir(folder).filePath(name);
        if (!QFile::remove(path))
            all = false;
        else
            step(Step::CopyRemoved, path);
    }
    return all;
}
