#include "settings/SettingsFile.h"

#include "base/AtomicFileWriter.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/Guard.h"
#include "formats/IniSection.h"

#include <QFile>

namespace {
const QString Section = QStringLiteral("storyfold");

QString fileError(const QString &path, const QString &error)
{
    return path + QStringLiteral(": ") + error;
}
} // namespace

Settings SettingsFile::read(const QString &today, QStringList &problems) const
{
    QFile file(m_filePath);
    // A pipe here would keep the window from ever appearing.
    const FileKind kind = openRegularFile(file);
    if (kind == FileKind::Missing)
        return Settings::fromIni(IniSection(), today, problems);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(m_filePath, kind, QString()));
    if (!file.isOpen())
        throw Failure(fileError(m_filePath, file.errorString()));
    if (file.size() > MaxBytes)
        throw Failure(fileError(m_filePath, tr("файл слишком велик для файла установок")));
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(fileError(m_filePath, file.errorString()));
    return Settings::fromIni(IniSection::fromBytes(bytes, Section), today, problems);
}

void SettingsFile::write(const Settings &settings) const
{
    // The settings file is replaced, never written through: a link (to a
    // device, to another user's file) or anything but a regular file is left
    // alone and reported.
    const QString reason = writeFileAtomically(m_filePath, settings.toIni().toBytes(Section));
    if (!reason.isEmpty())
        throw Failure(fileError(m_filePath, reason));
}

bool loadSettings(const SettingsFile &file, const QString &today, Settings &settings, Dialogs &dialogs,
                  bool *unreadable)
{
    QStringList problems;
    // The file is kept as it is: the user's settings may still be in it.
    const QString kept =
        unreadable ? SettingsFile::tr("\rФайл установок не будет перезаписан при выходе из программы.") : QString();
    const bool read = runGuarded(dialogs, SettingsReadFailurePrefix, [&] {
        try {
            settings = file.read(today, problems);
        } catch (const Failure &failure) {
            throw Failure(failure.text() + kept);
        }
    });
    if (unreadable)
        *unreadable = !read;
    if (!problems.isEmpty())
        dialogs.showMessage(SettingsReadFailurePrefix + problems.join(QLatin1Char('\r')));
    return read && problems.isEmpty();
}

bool saveSettings(const SettingsFile &file, const Settings &settings, Dialogs &dialogs)
{
    return runGuarded(dialogs, SettingsWriteFailurePrefix, [&] { file.write(settings); });
}
