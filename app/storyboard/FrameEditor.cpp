#include "storyboard/FrameEditor.h"

#include "storyboard/FrameEditorPanel.h"
#include "storyboard/StoryboardGridView.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "document/PictureAttachment.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"
#include "model/ProjectTree.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "document/RunState.h"
#include "settings/Settings.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace {
// A project holds at least one part, episode and scene.
constexpr int OpenProjectNodes = 3;
} // namespace

FrameEditor::FrameEditor(FrameEditorContext context, FrameEditorPanel &panel, QObject *parent)
    : QObject(parent), m_ctx(std::move(context)), m_panel(panel)
{
    connect(&m_panel, &FrameEditorPanel::insertPictureRequested, this, &FrameEditor::actInsertPictureExecute);
}

bool FrameEditor::isOpen() const
{
    return m_panel.isVisible();
}

void FrameEditor::openFrameEditor()
{
    runGuarded(m_ctx.dialogs, QStringLiteral("Grid1DblClick error: "), [&] {
        // A grid that holds no scene takes no edits: nothing could store them.
        if (!m_ctx.session.life().gridEditable())
            return;
        const QPoint cell = m_ctx.view.currentCell();
        m_frameIndex = cell.y() * SceneGrid::Columns + cell.x();
        if (m_frameIndex < 0 || m_frameIndex >= m_ctx.session.grid().frameCount())
            return;
        m_panel.setFramesPerSecond(m_ctx.settings.framesPerSecond);
        m_panel.load(m_ctx.session.grid().cell(m_frameIndex));
        // Laid exactly over the cell, wherever the grid sits in the window.
        const QRect cellRect = m_ctx.view.currentCellRect();
        QWidget *host = m_panel.parentWidget();
        const QPoint topLeft = host ? m_ctx.view.mapTo(host, cellRect.topLeft()) : cellRect.topLeft();
        m_panel.setGeometry(QRect(topLeft, cellRect.size()));
        m_panel.show();
        m_panel.raise();
        m_panel.MemoEdit().setFocus();
    });
}

void FrameEditor::commitFrameEditor()
{
    if (!isOpen())
        return;
    runGuarded(m_ctx.dialogs, QStringLiteral("Grid1Click error: "), [&] {
        m_panel.stopAndHide();
        if (m_frameIndex < 0 || m_frameIndex >= m_ctx.session.grid().frameCount())
            return;
        // Opening and closing the panel without a change writes nothing: the
        // project stays as clean as it was.
        if (!m_panel.isChanged())
            return;
        m_ctx.session.grid().setCell(m_frameIndex, m_panel.frameCell());
        m_ctx.session.life().noteGridEdited(tr("правку кадра"));
    });
}

void FrameEditor::discard()
{
    m_panel.stopAndHide();
}

void FrameEditor::actInsertPictureExecute()
{
    runGuarded(m_ctx.dialogs, PictureAttachment::failurePrefix(), [&] { attachPicture(); });
}

void FrameEditor::attachPicture()
{
    if (m_ctx.session.tree().nodeCount() < OpenProjectNodes) {
        m_ctx.session.life().newProject();
        // The new project closes the panels and empties the grid: a picture
        // made now would belong to no frame.
        if (m_ctx.session.tree().nodeCount() < OpenProjectNodes || !isOpen())
            return;
    }
    const QString source = m_ctx.files.chooseOpenFile(
        PictureAttachment::dialogTitle(),
        tr("Графические файлы (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.ico *.xpm *.pbm *.pgm *.ppm *.webp);;*.* (*)"),
        QString());
    if (source.isEmpty())
        return;

    const RunState &state = m_ctx.session.state();
    const bool placed = m_ctx.session.life().placeProject();
    if (!placed)
        return;

    const QDateTime now = m_ctx.now ? m_ctx.now() : QDateTime::currentDateTime();
    const QString picture =
        PictureAttachment::attachPictureFile(source, state.projectFolder(), m_ctx.settings.picturesAsPng, now);
    m_panel.setPicturePath(picture);
    m_ctx.thumbnails.invalidate();
    m_ctx.view.update();
    m_ctx.session.life().noteGridEdited(tr("вставку картинки"));
}
