#pragma once

#include "import/PictureImport.h"

#include <QObject>
#include <QStringList>
#include <memory>

class ProjectSession;
class BackgroundWork;
class Dialogs;
class FileDialogs;
struct Settings;
class StoryboardGridView;
class ThumbnailCache;
class WorkProgressDialog;

// Pictures from outside onto frames: image files dropped from a file manager
// on a frame (the first on that frame, the next ones on the frames after it),
// "Вставить изображение" (the clipboard's picture on the current frame) and
// "Кадры из изображений…" (one new frame per picture of a folder, in natural
// order). Every picture is decoded scaled, letterboxed onto a frame picture
// and stored with its thumbnail; frames that already show a picture are
// replaced only when the user agrees, and rows are added when the scene runs
// out of frames.
//
// Files (a drop, a folder) are brought in off the window thread, behind a
// progress window whose "Отмена" (or Esc) stops the batch: a stopped batch
// deletes what it had stored and leaves the grid as it was; a finished one
// is one edit, undone at once.
class FramePictureImport : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        ProjectSession &session;
        StoryboardGridView &view;
        ThumbnailCache &thumbnails;
        Dialogs &dialogs;
        FileDialogs &files;
        const Settings &settings;
    };

    // Watches the grid view for dropped files.
    FramePictureImport(Context context, QObject *parent = nullptr);

    static QString failurePrefix() { return tr("Что-то не так при загрузке изображения\r"); }

    // A drop of `files` on frame `firstFrame`. Returns once the batch has
    // started; `batchFinished` follows.
    void attachFiles(const QStringList &files, int firstFrame);
    void pasteClipboardImage();
    // "Кадры из изображений…": runs as attachFiles() does.
    void framesFromFolder();

    // Whether a batch of files is being brought in.
    bool isWorking() const;
    // Stops a running batch and waits for it, its ending included: for
    // closing the window.
    void stopWork();

    // The one grid change of every picture import: frames from `firstFrame`
    // on get the pictures (texts and durations stay), rows are added as needed.
    void placePictures(int firstFrame, const QStringList &picturePaths);

Q_SIGNALS:
    // Before the work: the frame editor and the grid menu close.
    void panelsMustClose();
    // A batch of files ended, however, and its ending was shown.
    void batchFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mayPlace(int firstFrame, int count);
    // Stores `files` on a worker, then places them from `firstFrame` on.
    void storeInBackground(const QStringList &files, int firstFrame);
    // Letterboxed unless the preferences ask for pictures stretched over the frame.
    PictureImport::Fit pictureFit() const;
    void endBatch();

    Context m_context;
    BackgroundWork *m_work = nullptr;
    WorkProgressDialog *m_progress = nullptr;
    // The batch under way: where it goes and what it stored so far.
    struct Batch;
    std::shared_ptr<Batch> m_batch;
};
