/*
 * Turns the atomic writer's reason text into a thrown Failure that names the file, with native
 * separators; an empty reason means the write succeeded.
 */
#include "output/AtomicFile.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>

namespace AtomicFile {

void write(const QString &path, std::initializer_list<const QByteArray *> parts)
{
    const QString reason = writeFileAtomically(path, parts);
    if (!reason.isEmpty())
        throw Failure(
            QCoreApplication::translate("AtomicFile", "Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace AtomicFile
