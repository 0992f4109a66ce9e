/*
 * Builds the Russian messages shown when a file or a lock is refused, each passed through
 * QCoreApplication::translate in the "FileMessages" context and naming the path through quoted.
 * Paragraphs are joined with a carriage return. wrongType puts ProjectFile's own wrong-type text
 * first. damaged adds a paragraph only for a non-empty detail, and projectInUse adds one only when
 * the holder is on another computer.
 */
#include "document/FileMessages.h"

#include "formats/ProjectFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace FileMessages {

namespace {
// Wraps the path in guillemets with native separators, so "C:/p/a.rka" shows as «C:\p\a.rka» on
// Windows.
QString quoted(const QString &path)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}
} // namespace

QString missing(const QString &path)
{
    return QCoreApplication::translate("FileMessages", "Файл %1 не найден: его удалили, переименовали или перенесли.").arg(quoted(path));
}

QString notAFile(const QFileInfo &info)
{
    // A folder gets advice to pick the project file inside it; any other info gets the
    // device-or-pipe text.
    if (info.isDir())
        return QCoreApplication::translate("FileMessages", "%1 — это папка, а не файл проекта. Выберите файл проекта (.rka) в этой папке.")
            .arg(quoted(info.filePath()));
    return QCoreApplication::translate("FileMessages", "%1 — не обычный файл (устройство или канал), открыть его как проект нельзя.")
        .arg(quoted(info.filePath()));
}

QString sceneNotProject(const QString &path)
{
    return QCoreApplication::translate("FileMessages", "Файл %1 — это файл сцены, а не файл проекта.\rОткройте файл проекта (.rka), который лежит в папке проекта рядом с папкой frames.")
        .arg(quoted(path));
}

QString notAProject(const QString &path)
{
    return QCoreApplication::translate("FileMessages", "Файл %1 не является файлом проекта раскадровки.").arg(quoted(path));
}

QString wrongType(const QString &path, bool isSceneFile)
{
    // Three paragraphs at least: the shared wrong-type text, then the scene or not-a-project
    // explanation, which for scene files carries a line of its own.
    return ProjectFile::wrongTypeMessage() + u'\r' + (isSceneFile ? sceneNotProject(path) : notAProject(path));
}

QString damaged(const QString &path, const QString &detail)
{
    QString text = QCoreApplication::translate(
                       "FileMessages", "Файл %1 повреждён или не является файлом раскадровки, прочитать его нельзя.")
                       .arg(quoted(path));
    // An empty detail adds nothing, so the message stays one paragraph.
    if (!detail.isEmpty())
        text += QCoreApplication::translate("FileMessages", "\rПодробности: %1").arg(detail);
    return text;
}

QString projectNotScene(const QString &path)
{
    return QCoreApplication::translate("FileMessages", "Файл %1 — это файл проекта, а не файл сцены; сцена не загружена.").arg(quoted(path));
}

QString projectInUse(const QString &path, qint64 pid, const QString &host, bool otherHost, const QString &lockFile)
{
    // The multi-argument arg fills %1, %2 and %3 in one pass; the host is named only in the
    // other-computer text.
    QString text = otherHost
                       ? QCoreApplication::translate(
                             "FileMessages", "Проект %1 уже открыт в другой копии программы на компьютере «%2» (процесс %3).")
                             .arg(quoted(path), host, QString::number(pid))
                       : QCoreApplication::translate("FileMessages", "Проект %1 уже открыт в другой копии программы (процесс %2).")
                             .arg(quoted(path), QString::number(pid));
    text += QCoreApplication::translate(
        "FileMessages",
        "\rДве копии одного проекта затёрли бы несохранённые изменения друг друга. Продолжайте работу в той копии или закройте её и откройте проект снова.");
    // The lock file's path appears only in the other-host case; on the same computer the message
    // ends with the advice to use or close the other copy.
    if (otherHost)
        text += QCoreApplication::translate("FileMessages", "\rЕсли на том компьютере программа уже закрыта, удалите файл %1.")
                    .arg(quoted(lockFile));
    return text;
}

QString unreadableLock(const QString &lockFile)
{
    return QCoreApplication::translate("FileMessages",
        "Файл блокировки %1 не читается и не удаляется (его мог оставить сбой питания).\rПроект открыт без отметки о том, что он открыт: другая копия программы этого не увидит. Удалите этот файл (или папку) и откройте проект снова.")
        .arg(quoted(lockFile));
}

QString noSceneToEdit()
{
    return QCoreApplication::translate("FileMessages", "Сцена не загружена: изменение некуда записать.\rВыберите сцену в редакторе эпизодов и сцен.");
}

} // namespace FileMessages
