/*
 * Turns picture files and clipboard images into frame pictures in the open scene's grid. Dropped
 * files, caught by an event filter on the grid view, and a whole folder go through mayPlace, which
 * checks that a scene is open, asks before replacing pictures and places the project.
 * storeInBackground then runs PictureImport::storeAll on a BackgroundWork behind a progress
 * dialog. On finished, endBatch removes the files of a stopped or failed run, or writes the stored
 * pictures into consecutive cells. A clipboard image is stored at once on the window thread.
 * m_batch links a start to its end, and isWorking keeps a second batch from starting.
 */
#include "storyboard/FramePictureImport.h"

#include "document/ProjectSession.h"

#include "storyboard/StoryboardGridView.h"
#include "document/DocumentLife.h"
#include "document/RunState.h"
#include "import/PictureImport.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"
#include "settings/Settings.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "base/Failure.h"
#include "widgets/BackgroundWork.h"
#include "widgets/WorkProgressDialog.h"

#include <QClipboard>
#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QUrl>

namespace {

// Only local-file URLs count, so a drag that carries nothing but remote URLs gives an empty list
// and is not accepted.
QStringList localFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

// Held through a shared_ptr by both the worker lambda and m_batch, so it lives as long as the
// longer of the two.
struct FramePictureImport::Batch
{
    int firstFrame = 0;
    QString projectFolderPath;
    std::vector<PictureImport::Stored> stored; // written by the worker, read after it ended
};

FramePictureImport::FramePictureImport(Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
    // The filter receives the grid view's drag and drop events before the view does.
    m_context.view.installEventFilter(this);
    m_work = new BackgroundWork(this);
    connect(m_work, &BackgroundWork::finished, this, &FramePictureImport::endBatch);
}

bool FramePictureImport::mayPlace(int firstFrame, int count)
{
    if (!m_context.session.life().projectOpen() || !m_context.session.life().gridEditable()) {
        m_context.dialogs.showMessage(tr("Откройте сцену, в которую нужно поместить изображения"));
        return false;
    }
    int replaced = 0;
    // Only frames that already exist are checked, because frames past frameCount replace nothing:
    // firstFrame 10, count 5 and frameCount 12 check frames 10 and 11.
    for (int i = firstFrame; i < std::min(firstFrame + count, m_context.session.grid().frameCount()); ++i)
        if (!FrameCell::parse(m_context.session.grid().cell(i)).picture.isEmpty())
            ++replaced;
    // The question is asked only when something would be replaced; any answer but Yes cancels.
    if (replaced > 0
        && m_context.dialogs.ask(tr("Вопрос"), tr("Заменить картинки у кадров: %1?").arg(replaced), false,
                                 QuestionKind::Warning)
               != Answer::Yes)
        return false;
    // The result of placeProject decides, so a project that cannot be placed stops the import.
    return m_context.session.life().placeProject();
}

bool FramePictureImport::isWorking() const
{
    return m_work->isRunning();
}

void FramePictureImport::stopWork()
{
    m_work->stopAndWait();
}

PictureImport::Fit FramePictureImport::pictureFit() const
{
    return m_context.settings.stretchPictures ? PictureImport::Fit::Stretch : PictureImport::Fit::Letterbox;
}

void FramePictureImport::storeInBackground(const QStringList &files, int firstFrame)
{
    auto batch = std::make_shared<Batch>();
    batch->firstFrame = firstFrame;
    // The folder, format, fit and time are all taken here on the window thread and captured by
    // value, so the worker reads nothing from the session or the settings.
    batch->projectFolderPath = m_context.session.state().projectFolder();
    m_batch = batch;
    const bool png = m_context.settings.picturesAsPng;
    const PictureImport::Fit fit = pictureFit();
    const QDateTime now = QDateTime::currentDateTime();
    const int total = int(files.size());
    m_progress = new WorkProgressDialog(tr("Кадры из изображений"),
                                        tr("Изображения загружаются в проект: %1").arg(total), m_context.view.window());
    m_progress->setProgress(0, total);
    // The dialog follows m_work for progress; the worker feeds it through run.report with the file
    // count.
    m_progress->follow(*m_work);
    m_progress->show();
    m_work->start([batch, files, png, fit, now, total](BackgroundWork &run) {
        // Decoding and encoding on every core, each picture under its own name.
        batch->stored = PictureImport::storeAll(files, fit, QThread::idealThreadCount(),
                                                batch->projectFolderPath, png, now, &run.stopToken(),
                                                [&run, total](int done) { run.report(done, total); });
    });
}

// On the window thread, after the worker: a stopped batch is taken back, a
// finished one placed as one edit. What could not be read is told in one
// message and takes no frame.
void FramePictureImport::endBatch()
{
    // Moving out leaves m_batch empty, so a later finished signal finds no batch and places
    // nothing.
    const std::shared_ptr<Batch> batch = std::move(m_batch);
    if (m_progress) {
        // The progress dialog is finished before any message appears.
        m_progress->finish();
        m_progress = nullptr;
    }
    runGuarded(m_context.dialogs, failurePrefix(), [&] {
        if (!batch)
            return;
        if (m_work->stopRequested() || m_work->failed()) {
            // Pictures already written by a stopped or failed run are removed. A failure is then
            // rethrown inside the guard, so it is shown with the import prefix.
            PictureImport::removeStored(batch->stored, batch->projectFolderPath);
            if (m_work->failed())
                throw Failure(m_work->failure());
            return;
        }
        QStringList paths;
        QStringList refused;
        // An entry with an empty picture path counts as refused, and its error joins the message.
        for (const PictureImport::Stored &s : batch->stored) {
            if (s.picturePath.isEmpty())
                refused << s.error;
            else
                paths << s.picturePath;
        }
        if (!refused.isEmpty())
            m_context.dialogs.showMessage(failurePrefix() + refused.join(u'\r'));
        // Only the stored paths are placed, in order from firstFrame, so refused files leave no
        // gaps: with three files and the second refused, the pictures fill firstFrame and
        // firstFrame + 1.
        placePictures(batch->firstFrame, paths);
    });
    // Emitted after every end, whether stopped, failed, empty or placed, because it sits outside
    // the guard.
    Q_EMIT batchFinished();
}

void FramePictureImport::attachFiles(const QStringList &files, int firstFrame)
{
    runGuarded(m_context.dialogs, failurePrefix(), [&] {
        // mayPlace comes last because it can show dialogs and place the project.
        if (isWorking() || files.isEmpty() || firstFrame < 0 || !mayPlace(firstFrame, int(files.size())))
            return;
        storeInBackground(files, firstFrame);
    });
}

void FramePictureImport::pasteClipboardImage()
{
    runGuarded(m_context.dialogs, failurePrefix(), [&] {
        // The panels are closed first, so an open frame editor is dealt with before the grid
        // changes.
        Q_EMIT panelsMustClose();
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull()) {
            m_context.dialogs.showMessage(tr("В буфере обмена нет изображения"));
            return;
        }
        const QPoint cell = m_context.view.currentCell();
        // A current cell with negative coordinates gives a negative index, which is clamped to
        // frame 0.
        const int frame = std::max(0, cell.y() * SceneGrid::Columns + cell.x());
        if (!mayPlace(frame, 1))
            return;
        const QImage picture = PictureImport::framePicture(image, pictureFit());
        // A single picture is stored synchronously, without a worker or a progress dialog.
        placePictures(frame, {PictureImport::store(picture, m_context.session.state().projectFolder(),
                                                   m_context.settings.picturesAsPng, QDateTime::currentDateTime())});
    });
}

void FramePictureImport::framesFromFolder()
{
    runGuarded(m_context.dialogs, failurePrefix(), [&] {
        if (isWorking())
            return;
        Q_EMIT panelsMustClose();
        if (!m_context.session.life().projectOpen() || !m_context.session.life().gridEditable()) {
            m_context.dialogs.showMessage(tr("Откройте сцену, в которую нужно поместить изображения"));
            return;
        }
        const QString any = m_context.files.chooseOpenFile(
            tr("Кадры из изображений: выберите любое изображение папки"),
            tr("Графические файлы (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp);;*.* (*)"), QString());
        if (any.isEmpty())
            return;
        // Every picture in the chosen file's folder is taken, not only the chosen file.
        const QStringList files = PictureImport::picturesInFolder(QFileInfo(any).absolutePath());
        // New frames follow the last frame that holds anything.
        int first = m_context.session.grid().frameCount();
        while (first > 0 && m_context.session.grid().cell(first - 1).isEmpty())
            --first;
        if (files.isEmpty() || !mayPlace(first, int(files.size())))
            return;
        storeInBackground(files, first);
    });
}

void FramePictureImport::placePictures(int firstFrame, const QStringList &picturePaths)
{
    if (picturePaths.isEmpty())
        return;
    SceneGrid &grid = m_context.session.grid();
    const int last = firstFrame + int(picturePaths.size()) - 1;
    // The number of rows needed to hold index last; the grid only grows here and never shrinks.
    const int rows = last / SceneGrid::Columns + 1;
    if (grid.rowCount() < rows)
        grid.setRowCount(rows);
    for (int i = 0; i < picturePaths.size(); ++i) {
        // Each cell keeps its text and duration, and only its picture is replaced.
        const FrameCell old = FrameCell::parse(grid.cell(firstFrame + i));
        grid.setCell(firstFrame + i, FrameCell::format(old.text, picturePaths.at(i), old.duration));
    }
    m_context.thumbnails.invalidate();
    m_context.view.update();
    // One note covers all the cells placed by this call.
    m_context.session.life().noteGridEdited(tr("вставку изображений"));
}

bool FramePictureImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_context.view)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Frames dragged inside the program are the frame swap's business.
        if (drag->source() || localFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (drop->source() || files.isEmpty())
            return false;
        // The drop is accepted even off the grid's cells, so the view never handles dropped files
        // itself.
        drop->acceptProposedAction();
        const QPoint cell = m_context.view.cellAt(drop->position().toPoint());
        // A negative column is treated as no cell under the point, and nothing is attached.
        if (cell.x() >= 0)
            attachFiles(files, cell.y() * SceneGrid::Columns + cell.x());
        return true;
    }
    default:
        return false;
    }
}
