#include "storyboard/StoryboardGridView.h"

#include "model/GridPaging.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
GridStyle styleFrom(const QWidget &w)
{
    GridStyle style = GridStyle::standard();
    const QPalette &p = w.palette();
    style.background = p.color(QPalette::Base);
    style.text = p.color(QPalette::Text);
    style.highlight = p.color(QPalette::Highlight);
    style.outside = p.color(QPalette::Window);
    style.gridLine = p.color(QPalette::Mid);
    return style;
}
} // namespace

StoryboardGridView::StoryboardGridView(SceneGrid &grid, ThumbnailCache &cache, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_cache(cache), m_renderer(cache)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 90);
    m_renderer.setStyle(styleFrom(*this));
    setAcceptDrops(true);
    connect(&m_grid, &SceneGrid::contentReset, this, &StoryboardGridView::onContentReset);
    connect(&m_grid, &SceneGrid::cellChanged, this, &StoryboardGridView::onCellChanged);
}

void StoryboardGridView::setProjectFolder(const QString &folder)
{
    if (folder == m_renderer.projectFolder())
        return;
    m_renderer.setProjectFolder(folder);
    update();
}

void StoryboardGridView::setRowHeight(int height)
{
    height = std::max(1, height);
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    m_grid.setDefaultRowHeight(height);
    update();
}

int StoryboardGridView::topRow() const
{
    return GridPaging::clampTopRow(m_grid.position().topLeftRow, m_grid.rowCount());
}

void StoryboardGridView::setTopRow(int row)
{
    GridPosition pos = m_grid.position();
    pos.topLeftRow = GridPaging::clampTopRow(row, m_grid.rowCount());
    if (pos == m_grid.position())
        return;
    m_grid.setPosition(pos);
    update();
}

QPoint StoryboardGridView::currentCell() const
{
    return {m_grid.position().col, m_grid.position().row};
}

void StoryboardGridView::selectCell(int col, int row)
{
    if (col < 0 || col >= SceneGrid::Columns || row < 0 || row >= m_grid.rowCount())
        return;
    m_currentCellRect = widgetRectOf(col, row);
    GridPosition pos = m_grid.position();
    pos.col = col;
    pos.row = row;
    pos.selection = QRect(col, row, 1, 1);
    m_grid.setPosition(pos);
    const bool byMouse = m_mouseSelection;
    m_mouseSelection = false;
    update();
    Q_EMIT cellSelected(col, row, byMouse);
}

void StoryboardGridView::moveCurrentCell(int frameIndex)
{
    if (m_grid.rowCount() <= 0 || frameIndex < 0)
        return;
    const int row = std::min(frameIndex / SceneGrid::Columns, m_grid.rowCount() - 1);
    GridPosition pos = m_grid.position();
    pos.col = frameIndex % SceneGrid::Columns;
    pos.row = row;
    pos.selection = QRect(pos.col, row, 1, 1);
    m_grid.setPosition(pos);
    m_currentCellRect = widgetRectOf(pos.col, row);
    update();
}

void StoryboardGridView::setDrawingSuspended(bool suspended)
{
    m_drawingSuspended = suspended;
    if (!suspended)
        update();
}

GridMetrics StoryboardGridView::metrics() const
{
    GridMetrics m;
    m.viewport = size();
    m.rowHeight = m_rowHeight;
    return m;
}

QPoint StoryboardGridView::cellAt(const QPoint &pos) const
{
    const QPoint c = metrics().cellAt(pos);
    const int row = c.y() < 0 ? -1 : topRow() + c.y();
    if (c.x() < 0 || row < 0 || row >= m_grid.rowCount() || c.y() >= SceneGrid::RowsPerPage)
        return {-1, -1};
    return {c.x(), row};
}

QRect StoryboardGridView::widgetRectOf(int col, int row) const
{
    return metrics().cellRect(col, row - topRow());
}

void StoryboardGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_drawingSuspended) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    // One page at a time: the rows of the page on top, nothing of the next.
    GridMetrics m = metrics();
    m.viewport.setHeight(std::min(m.viewport.height(), m_rowHeight * SceneGrid::RowsPerPage));
    const QPoint cur = currentCell();
    m_renderer.drawView(painter, m, m_grid, topRow(), cur.y() * SceneGrid::Columns + cur.x());
    if (m.viewport.height() < height())
        painter.fillRect(QRect(0, m.viewport.height(), width(), height() - m.viewport.height()),
                         m_renderer.style().outside);
}

void StoryboardGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_mouseSelection = true;
    Q_EMIT pressed(pos, event->button());
    const QPoint cell = cellAt(pos);
    if (cell.x() < 0)
        return;
    if (event->button() == Qt::RightButton) {
        // The right button makes the cell current without a selection event.
        GridPosition p = m_grid.position();
        p.col = cell.x();
        p.row = cell.y();
        m_grid.setPosition(p);
        m_currentCellRect = widgetRectOf(cell.x(), cell.y());
        update();
        Q_EMIT contextRequested(cell.x(), cell.y(), pos);
    } else if (event->button() == Qt::LeftButton) {
        selectCell(cell.x(), cell.y());
        m_dragStart = pos;
    }
}

void StoryboardGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_dragStart.x() < 0)
        return;
    if ((event->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // The pressed cell is the current one: it is the frame being dragged.
    m_dragStart = {-1, -1};
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    const QPoint cur = currentCell();
    mime->setData(QStringLiteral("application/x-storyfold-frame"),
                  QByteArray::number(cur.y() * SceneGrid::Columns + cur.x()));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void StoryboardGridView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragStart = {-1, -1};
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void StoryboardGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void StoryboardGridView::wheelEvent(QWheelEvent *event)
{
    // Whole notches page; fine-grained wheels add up to a notch first.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder <= -120) {
        m_wheelRemainder += 120;
        Q_EMIT wheelPaged(+1);
    }
    while (m_wheelRemainder >= 120) {
        m_wheelRemainder -= 120;
        Q_EMIT wheelPaged(-1);
    }
    event->accept();
}

void StoryboardGridView::keyPressEvent(QKeyEvent *event)
{
    QPoint cur = currentCell();
    switch (event->key()) {
    case Qt::Key_Left: cur.rx() -= 1; break;
    case Qt::Key_Right: cur.rx() += 1; break;
    case Qt::Key_Up: cur.ry() -= 1; break;
    case Qt::Key_Down: cur.ry() += 1; break;
    case Qt::Key_PageUp: cur.ry() -= SceneGrid::RowsPerPage; break;
    case Qt::Key_PageDown: cur.ry() += SceneGrid::RowsPerPage; break;
    case Qt::Key_Home: cur = {0, 0}; break;
    case Qt::Key_End: cur = {SceneGrid::Columns - 1, m_grid.rowCount() - 1}; break;
    default: QWidget::keyPressEvent(event); return;
    }
    cur.setX(std::clamp(cur.x(), 0, SceneGrid::Columns - 1));
    cur.setY(std::clamp(cur.y(), 0, std::max(0, m_grid.rowCount() - 1)));
    const int page = GridPaging::pageOfRow(cur.y());
    if (page != GridPaging::pageOfRow(topRow()))
        Q_EMIT pageWanted(page);
    selectCell(cur.x(), cur.y());
}

void StoryboardGridView::onContentReset()
{
    const QPoint cur = currentCell();
    m_currentCellRect = widgetRectOf(cur.x(), cur.y());
    update();
}

void StoryboardGridView::onCellChanged(int index)
{
    const int row = index / SceneGrid::Columns;
    if (row >= topRow() && row < topRow() + SceneGrid::RowsPerPage)
        update(widgetRectOf(index % SceneGrid::Columns, row));
}
