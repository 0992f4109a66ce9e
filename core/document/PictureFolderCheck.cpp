/*
 * Answers picture checks by file name for one folder. The folder is listed on the first check, and
 * each name's result is cached. list records each entry's kind and whether the folder itself lies
 * inside the project. check then opens only names that appear in that listing. Plain regular files
 * in an inside folder go straight to checkRegularFile; links, other kinds and files in an outside
 * folder go through checkFile together with the project folder.
 */
#include "document/PictureFolderCheck.h"

#include "base/ProjectLayout.h"

#include <QFile>

#include <filesystem>
#include <system_error>

PictureFolderCheck::PictureFolderCheck(QString projectFolder, QString folder)
    : m_projectFolder(std::move(projectFolder)), m_folder(std::move(folder))
{
}

void PictureFolderCheck::list()
{
    // m_listed is set before listing, so a folder that cannot be listed is not tried again. It
    // stays empty, and every name then comes back NotFound.
    m_listed = true;
    // A folder that is itself a link out of the project makes every file in
    // it an outsider; a missing one holds nothing.
    m_folderInside = ProjectLayout::liesInside(m_projectFolder, m_folder);
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(QFile::encodeName(m_folder).toStdString()), error);
    const std::filesystem::directory_iterator end;
    // An iteration error ends the listing quietly, keeping whatever entries were read up to that
    // point.
    for (; !error && it != end; it.increment(error)) {
        // The kinds come with the listing; nothing is looked up per file.
        const std::filesystem::directory_entry &entry = *it;
        std::error_code kindError;
        Entry kind = Entry::Other;
        // is_symlink is tested first because is_regular_file follows the link. A link to a regular
        // file therefore counts as Link, not Regular.
        if (entry.is_symlink(kindError))
            kind = Entry::Link;
        else if (entry.is_regular_file(kindError))
            kind = Entry::Regular;
        m_entries.insert(QFile::decodeName(QByteArray::fromStdString(entry.path().filename().native())), kind);
    }
}

const PictureFile::Check &PictureFolderCheck::check(const QString &name)
{
    const auto known = m_checks.constFind(name);
    if (known != m_checks.constEnd())
        return *known;
    if (!m_listed)
        list();
    PictureFile::Check checked{PictureFile::Problem::NotFound, {}, {}};
    const auto entry = m_entries.constFind(name);
    // A name that is not a bare file name is never joined to the folder. It stays NotFound, and
    // that result is cached too.
    if (ProjectLayout::isBareFileName(name) && entry != m_entries.constEnd()) {
        const QString path = ProjectLayout::pathIn(m_folder, name);
        if (*entry == Entry::Regular && m_folderInside)
            checked = PictureFile::checkRegularFile(path);
        else
            checked = PictureFile::checkFile(path, m_projectFolder);
    }
    return *m_checks.insert(name, checked);
}
