#pragma once

#include "formats/PictureFile.h"

#include <QHash>
#include <QString>

// Checks pictures by file name in one folder of a project (the images or the
// thumbnails folder). The folder is listed once, with the kind of each entry,
// instead of a path walk per name: a project names tens of thousands of
// pictures, most of them more than once. Each name is checked once; only a
// link is followed, and only a regular file is opened.
class PictureFolderCheck
{
public:
    PictureFolderCheck(QString projectFolder, QString folder);

    const PictureFile::Check &check(const QString &name);

private:
    enum class Entry { Regular, Link, Other };

    void list();

    QString m_projectFolder;
    QString m_folder;
    bool m_listed = false;
    bool m_folderInside = false;
    QHash<QString, Entry> m_entries;
    QHash<QString, PictureFile::Check> m_checks;
};
