#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class Dialogs;
class DocumentLife;
class FileDialogs;
class SceneGrid;
struct Settings;
class StoryboardGridView;
class ThumbnailCache;
struct RunState;

// Pictures from outside onto frames: image files dropped from a file manager
// on a frame (the first on that frame, the next ones on the frames after it),
// "Вставить изображение" (the clipboard's picture on the current frame) and
// "Кадры из изображений…" (one new frame per picture of a folder, in natural
// order). Every picture is decoded scaled, on worker threads for a batch,
// letterboxed onto a frame picture and stored with its thumbnail; frames
// that already show a picture are replaced only when the user agrees, and
// rows are added when the scene runs out of frames.
class FramePictureImport : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        SceneGrid &grid;
        StoryboardGridView &view;
        DocumentLife &life;
        RunState &state;
        ThumbnailCache &thumbnails;
        Dialogs &dialogs;
        FileDialogs &files;
        const Settings &settings;
        std::function<void()> closePanels;
    };

    // Watches the grid view for dropped files.
    FramePictureImport(Context context, QObject *parent = nullptr);

    static QString failurePrefix() { return QStringLiteral("Что-то не так при загрузке изображения\r"); }

    // A drop of `files` on frame `firstFrame`.
    void attachFiles(const QStringList &files, int firstFrame);
    void pasteClipboardImage();
    void framesFromFolder();

    // The one grid change of every picture import: frames from `firstFrame`
    // on get the pictures (texts and durations stay), rows are added as needed.
    void placePictures(int firstFrame, const QStringList &picturePaths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mayPlace(int firstFrame, int count);
    QStringList storeAll(const QStringList &files);

    Context m_context;
};
