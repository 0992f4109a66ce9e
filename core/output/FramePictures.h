#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <mutex>

// Finds and reads the frame pictures a scene names. A cell stores the path
// the picture had when it was attached, often on another machine; the picture
// is looked for by its file name in this project's "images" folder, and only
// a bare file name is ever turned into a path. Safe to use from several
// threads at once.
class FramePictures
{
public:
    explicit FramePictures(QString projectFolder) : m_projectFolder(std::move(projectFolder)) {}

    // The picture, or a null image when the cell names none or the file is
    // missing or unreadable; such files are remembered in `missing()`.
    QImage load(const QString &cellPicture);

    // Every picture asked for and not found, each once, in the order met.
    QStringList missing() const;

private:
    QString m_projectFolder;
    mutable std::mutex m_mutex;
    QStringList m_missing;
};
