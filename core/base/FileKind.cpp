#include "base/FileKind.h"

#include <QFile>

#include <filesystem>
#include <system_error>

FileKind fileKind(const QString &path)
{
    if (path.isEmpty())
        return FileKind::Missing;
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        return FileKind::Regular;
    case std::filesystem::file_type::directory:
        return FileKind::Directory;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
        return FileKind::Missing;
    default:
        return FileKind::Special;
    }
}

QString notRegularFileMessage(const QString &path, FileKind kind, const QString &missing)
{
    switch (kind) {
    case FileKind::Regular:
        return QString();
    case FileKind::Missing:
        return missing;
    case FileKind::Directory:
        return QStringLiteral("%1 — это папка, а не файл").arg(path);
    case FileKind::Special:
        return QStringLiteral("%1 — не обычный файл (канал, устройство или сокет)").arg(path);
    }
    return missing;
}
