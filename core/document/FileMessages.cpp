#include "document/FileMessages.h"

#include "formats/ProjectFile.h"

#include <QDir>
#include <QFileInfo>

namespace FileMessages {

namespace {
QString quoted(const QString &path)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}
} // namespace

QString missing(const QString &path)
{
    return QStringLiteral("Файл %1 не найден: его удалили, переименовали или перенесли.").arg(quoted(path));
}

QString notAFile(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("%1 — это папка, а не файл проекта. Выберите файл проекта (.rka) в этой папке.")
            .arg(quoted(info.filePath()));
    return QStringLiteral("%1 — не обычный файл (устройство или канал), открыть его как проект нельзя.")
        .arg(quoted(info.filePath()));
}

QString sceneNotProject(const QString &path)
{
    return QStringLiteral("Файл %1 — это файл сцены, а не файл проекта.\r"
                          "Откройте файл проекта (.rka), который лежит в папке проекта рядом с папкой frames.")
        .arg(quoted(path));
}

QString notAProject(const QString &path)
{
    return QStringLiteral("Файл %1 не является файлом проекта раскадровки.").arg(quoted(path));
}

QString wrongType(const QString &path, bool isSceneFile)
{
    return ProjectFile::wrongTypeMessage() + u'\r' + (isSceneFile ? sceneNotProject(path) : notAProject(path));
}

QString damaged(const QString &path, const QString &detail)
{
    QString text =
        QStringLiteral("Файл %1 повреждён или не является файлом раскадровки, прочитать его нельзя.").arg(quoted(path));
    if (!detail.isEmpty())
        text += QStringLiteral("\rПодробности: ") + detail;
    return text;
}

QString projectNotScene(const QString &path)
{
    return QStringLiteral("Файл %1 — это файл проекта, а не файл сцены; сцена не загружена.").arg(quoted(path));
}

QString projectInUse(const QString &path, qint64 pid, const QString &host, bool otherHost, const QString &lockFile)
{
    QString text = QStringLiteral("Проект %1 уже открыт в другой копии программы").arg(quoted(path));
    if (otherHost)
        text += QStringLiteral(" на компьютере «%1» (процесс %2).").arg(host).arg(pid);
    else
        text += QStringLiteral(" (процесс %1).").arg(pid);
    text += QStringLiteral("\rДве копии одного проекта затёрли бы несохранённые изменения друг друга. "
                           "Продолжайте работу в той копии или закройте её и откройте проект снова.");
    if (otherHost)
        text +=
            QStringLiteral("\rЕсли на том компьютере программа уже закрыта, удалите файл %1.").arg(quoted(lockFile));
    return text;
}

QString unreadableLock(const QString &lockFile)
{
    return QStringLiteral("Файл блокировки %1 не читается и не удаляется (его мог оставить сбой питания).\r"
                          "Проект открыт без отметки о том, что он открыт: другая копия программы этого не увидит. "
                          "Удалите этот файл (или папку) и откройте проект снова.")
        .arg(quoted(lockFile));
}

QString noSceneToEdit()
{
    return QStringLiteral("Сцена не загружена: изменение некуда записать.\r"
                          "Выберите сцену в редакторе эпизодов и сцен.");
}

} // namespace FileMessages
