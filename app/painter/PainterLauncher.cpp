/*
 * Opens the painter window on the picture of the grid frame under the cursor and records each save
 * in the project. open closes the panels and makes sure a project with a folder exists. It then
 * finds the frame, loads its picture or reserves a new file name, and remembers the frame, the
 * grid file and the cell's picture text before opening the TFormPaint, which is created once.
 * pictureSaved refreshes the thumbnails and re-registers the kept files. It writes the picture
 * name into the remembered frame only while the same grid is open and the cell's text actually
 * changes.
 */
#include "painter/PainterLauncher.h"

#include "base/Dialogs.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "document/PictureAttachment.h"
#include "document/RunState.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "painter/TFormPaint.h"
#include "render/ThumbnailCache.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>

namespace {
// A project holds at least one part, episode and scene.
constexpr int OpenProjectNodes = 3;
// Two pictures named within the same millisecond get the next free name.
constexpr int NameAttempts = 1000;

QString loadFailure()
{
    return QCoreApplication::translate("PainterLauncher", "Что-то не так, при загрузке изображения для рисования\r");
}

// Only these suffixes are written back in place; a picture in any other readable format opens but
// is saved under a new name.
bool writableFormat(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg")
           || suffix == QLatin1String("jpeg");
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
} // namespace

PainterLauncher::PainterLauncher(PainterLaunchContext context, QObject *parent)
    : QObject(parent), m_ctx(std::move(context))
{
}

PainterLauncher::~PainterLauncher() = default;

void PainterLauncher::openPainter()
{
    runGuarded(m_ctx.dialogs, loadFailure(), [&] { open(); });
}

TFormPaint &PainterLauncher::painterWindow()
{
    // Created on first use, parented to the owner and reused afterwards, so pictureSaved is
    // connected exactly once.
    if (!m_painter) {
        m_painter = new TFormPaint(m_ctx.dialogs, m_ctx.settings, &m_ctx.owner);
        connect(m_painter, &TFormPaint::pictureSaved, this, &PainterLauncher::pictureSaved);
    }
    return *m_painter;
}

bool PainterLauncher::ensureProject()
{
    // Fewer than three nodes means no project is open; after the open dialog the count is checked
    // again, and a refusal ends the launch.
    if (m_ctx.session.tree().nodeCount() < OpenProjectNodes) {
        m_ctx.session.life().openChosenProject();
        if (m_ctx.session.tree().nodeCount() < OpenProjectNodes)
            return false;
    }
    // A picture needs the project's folder to live in.
    if (m_ctx.session.state().projectFile().isEmpty()) {
        m_ctx.session.life().newProject();
        if (m_ctx.session.state().projectFile().isEmpty() || m_ctx.session.tree().nodeCount() < OpenProjectNodes)
            return false;
    }
    return true;
}

void PainterLauncher::open()
{
    // A request while the painter is showing does nothing, so the remembered frame is not replaced
    // mid-drawing.
    if (m_painter && m_painter->isVisible())
        return;
    if (m_ctx.closePanels)
        m_ctx.closePanels();
    if (!ensureProject())
        return;
    const GridPosition at = m_ctx.session.grid().position();
    // Grid position to frame index: row 2, column 1 gives 2 * Columns + 1.
    const int frame = at.row * SceneGrid::Columns + at.col;
    if (frame < 0 || frame >= m_ctx.session.grid().frameCount())
        return;

    Source source = framePicture(FrameCell::parse(m_ctx.session.grid().cell(frame)).picture);
    // An empty saveAs means a blank sheet; it gets a fresh file name, or the painter does not
    // open.
    if (source.saveAs.isEmpty() && !newPicture(source))
        return;

    // Stored only once the launch can no longer fail here; pictureSaved depends on all four
    // values.
    m_frame = frame;
    m_gridPath = m_ctx.session.life().gridFilePath();
    m_cellPicture = source.cellPicture;
    m_pictureFiles = keepPictureFiles(source.saveAs);
    painterWindow().openOn(source.picture, source.saveAs, m_ctx.session.state().projectFolder());
}

PainterLauncher::Source PainterLauncher::framePicture(const QString &cellPicture)
{
    Source source;
    if (cellPicture.isEmpty())
        return source;
    // Only the picture's file name counts: pictures live in the project's
    // "images" folder wherever the cell says they were made.
    const QString name = ProjectLayout::pictureFileName(cellPicture);
    // A name that is not a bare file name gets no path, so it is reported as missing.
    const QString path = ProjectLayout::isBareFileName(name)
                             ? ProjectLayout::picturePath(m_ctx.session.state().projectFolder(), name)
                             : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_ctx.dialogs.showMessage(
            tr("Рисунок кадра \"%1\" не найден.\rОткрыт чистый лист; при сохранении рисунок получит новое имя.")
                .arg(shown(path.isEmpty() ? cellPicture : path)));
        return source;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // No automatic rotation, so the pixels match the file exactly as it will be overwritten.
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        m_ctx.dialogs.showMessage(
            tr("Не удалось прочитать рисунок кадра \"%1\": %2\rОткрыт чистый лист; этот файл не будет перезаписан, при сохранении рисунок получит новое имя.")
                .arg(shown(path), reader.errorString()));
        return source;
    }
    source.picture = picture;
    if (!writableFormat(path)) {
        m_ctx.dialogs.showMessage(
            tr("Рисунок кадра \"%1\" в этом формате не записывается; при сохранении он получит новое имя.")
                .arg(shown(path)));
        return source;
    }
    // Only a found, readable and writable picture keeps its path and cell text, so saving
    // overwrites it in place.
    source.saveAs = path;
    source.cellPicture = cellPicture;
    return source;
}

bool PainterLauncher::newPicture(Source &source)
{
    const RunState &state = m_ctx.session.state();
    const bool placed = m_ctx.session.life().placeProject();
    // Without its folder the drawing could not be saved: better not begin it.
    if (!placed)
        return false;
    QDateTime now = m_ctx.now ? m_ctx.now() : QDateTime::currentDateTime();
    // When a name is taken, the time moves on 1 ms and is tried again, up to 1000 times; if every
    // name is taken, the launch fails.
    for (int i = 0; i < NameAttempts; ++i, now = now.addMSecs(1)) {
        const QString path =
            PictureAttachment::newPicturePath(state.projectFolder(), m_ctx.settings.picturesAsPng, now);
        if (!QFileInfo::exists(path)) {
            source.saveAs = path;
            // For a new picture, the cell is given the full new path.
            source.cellPicture = path;
            return true;
        }
    }
    return false;
}

// Each save reaches the frame and its working copy at once, and the grid
// reads the thumbnail again.
QList<DocumentLife::KeptFile> PainterLauncher::keepPictureFiles(const QString &picture) const
{
    if (picture.isEmpty())
        return {};
    // The picture and its thumbnail file, in that order; pictureSaved reads the picture's path
    // back from the first entry.
    return {DocumentLife::keepFile(picture),
            DocumentLife::keepFile(ProjectLayout::thumbnailPath(m_ctx.session.state().projectFolder(), picture))};
}

void PainterLauncher::pictureSaved()
{
    runGuarded(m_ctx.dialogs, loadFailure(), [&] {
        m_ctx.thumbnails.invalidate();
        m_ctx.view.update();
        // Keeps the files as registered before the save, then registers the same picture again so
        // its new state is recorded.
        const QList<DocumentLife::KeptFile> before = m_pictureFiles;
        m_pictureFiles = keepPictureFiles(m_pictureFiles.isEmpty() ? QString() : m_pictureFiles.constFirst().path);
        // The callback returns whether the grid changed. It does nothing when another grid is
        // open, when the frame is out of range, or when the cell already holds this picture text.
        m_ctx.session.life().noteFilesEdited(tr("рисунок кадра"), before, m_pictureFiles, [&] {
            // The frame belongs to the scene the painter was opened on.
            if (m_ctx.session.life().gridFilePath() != m_gridPath || m_frame < 0
                || m_frame >= m_ctx.session.grid().frameCount())
                return false;
            const FrameCell cell = FrameCell::parse(m_ctx.session.grid().cell(m_frame));
            // Keeps the cell's text and duration and replaces only its picture part.
            const QString named = FrameCell::format(cell.text, m_cellPicture, cell.duration);
            if (named == m_ctx.session.grid().cell(m_frame))
                return false;
            m_ctx.session.grid().setCell(m_frame, named);
            return m_ctx.session.life().noteGridEdited(tr("рисунок кадра"));
        });
    });
}
