/*
 * Displays the engine's view image and forwards pointer input to the engine. Mouse and tablet
 * events become PointerAdapter inputs, and take dispatches them to press, move or release. Each of
 * these calls the engine under runGuarded, then showChanges asks the engine for its dirty
 * rectangle so that only that area is repainted. paintEvent copies from the view image region by
 * region and draws the selection outline and arrow preview on top. The pressed, released and
 * menuRequested signals are emitted outside the guarded calls, after the engine has seen the
 * sample.
 */
#include "painter/PaintBox.h"

#include "base/Guard.h"
#include "painter/PainterEngine.h"
#include "painter/ToolSettings.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

QString pressFailure()
{
    return QCoreApplication::translate("PaintBox", "Сбой при нажатии ");
}
QString fillFailure()
{
    return QCoreApplication::translate("PaintBox", "Что-то не так при заливке ");
}
QString contourFailure()
{
    return QCoreApplication::translate("PaintBox", "Что-то не так при контуре ");
}
QString replaceFailure()
{
    return QCoreApplication::translate("PaintBox", "Сбой при замене цвета \r");
}
QString pointerFailure()
{
    return QCoreApplication::translate("PaintBox", "ММ непредвиденный сбой: ");
}
QString wheelFailure()
{
    return QCoreApplication::translate("PaintBox", "Сбой при масштабировании: \r");
}
QString resizeFailure()
{
    return QCoreApplication::translate("PaintBox", "Сбой при изменении размера: \r");
}
QString noPressure()
{
    return QCoreApplication::translate("PaintBox", "Давление не сообщается.");
}

// One wheel notch is 120 units of angleDelta.
constexpr int WheelNotch = 120; // eighths of a degree

// The selection as the outline is drawn: a rubber band may be unnormalised.
QRect outlineRect(const Ltrb &r)
{
    // QRect from two points includes both corners, so 1 is taken off the far corner. For example,
    // left 10, right 4, top 2, bottom 8 gives (4,2)-(9,7), which is 6 by 6.
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1));
}

// Box and oval selection are the tools whose selection edges can be dragged; updateCursor shows
// sizing cursors for them.
bool selectsWith(ToolId tool) { return tool == ToolId::BoxSelect || tool == ToolId::OvalSelect; }

} // namespace

PaintBox::PaintBox(PainterEngine &engine, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_engine(engine), m_dialogs(dialogs), m_pointerFailure(pointerFailure())
{
    setObjectName(QStringLiteral("PaintBox1"));
    // Every pixel comes from the view image; nothing underneath is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tablet and mouse tracking let hover moves reach the engine and updateCursor without a button
    // held.
    setAttribute(Qt::WA_TabletTracking);
    setMouseTracking(true);
    // Right presses and releases come here as mouse events: the menu opens
    // on the release, after the engine has seen it.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void PaintBox::reset()
{
    // Drops the adapter's state, the held-button flag and any partial wheel turn left from the
    // previous opening.
    m_pointer.reset();
    m_buttonDown = false;
    m_wheelRest = 0;
}

void PaintBox::showChanges()
{
    // An empty rectangle means nothing changed, so no repaint is scheduled.
    const QRect dirty = m_engine.takeViewDirty();
    if (!dirty.isEmpty())
        update(dirty);
}

// ---------------------------------------------------------------- painting

void PaintBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Wraps the engine's pixel buffer without copying. It is only valid while `view` is unchanged,
    // which holds for the length of this paint.
    const QImage &view = m_engine.viewImage();
    // The composite is opaque: shown as RGB32 the copy to the screen is a
    // plain blit of the changed rectangle, with no blending per pixel.
    const QImage shown(view.constBits(), view.width(), view.height(), view.bytesPerLine(), QImage::Format_RGB32);
    for (const QRect &r : event->region()) {
        // Any part of a region outside the view image is painted white, because the view is
        // resized to the widget a moment after the widget grows.
        const QRect inView = r & shown.rect();
        if (!inView.isEmpty())
            p.drawImage(inView.topLeft(), shown, inView);
        if (inView != r) // the view follows the size a moment later
            p.fillRect(QRegion(r).subtracted(inView).boundingRect(), Qt::white);
    }
    drawOverlays(p);
}

void PaintBox::drawOverlays(QPainter &p) const
{
    // The same outline is drawn in three pens (solid black, dash-dot white, dotted red), so it
    // stays visible on any picture.
    const Selection &selection = m_engine.selection();
    if (selection.shape() != SelectionShape::None) {
        const QRect r = outlineRect(selection.paintBoxRect());
        p.setBrush(Qt::NoBrush);
        const QPen passes[] = {QPen(Qt::black, 1, Qt::SolidLine), QPen(Qt::white, 1, Qt::DashDotLine),
                               QPen(Qt::red, 1, Qt::DotLine)};
        for (const QPen &pen : passes) {
            p.setPen(pen);
            if (selection.shape() == SelectionShape::Oval)
                p.drawEllipse(r);
            else
                p.drawRect(r);
        }
    }
    // The arrow preview uses the pen colour and the tool size as line width; the head polygon is
    // filled in the same colour.
    if (m_engine.arrowing()) {
        const ToolSettings &settings = m_engine.toolSettings();
        const QColor colour = QColor::fromRgb(settings.penColor());
        const ArrowShape arrow = m_engine.arrowPreview();
        p.setPen(QPen(colour, settings.size(), Qt::SolidLine));
        p.setBrush(colour);
        p.drawLine(arrow.shaftFrom, arrow.shaftTo);
        p.drawPolygon(arrow.head);
    }
}

void PaintBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // After the engine resizes its view, the whole widget is repainted. The dirty rectangle is
    // then taken and discarded, so the next showChanges does not repaint it again.
    runGuarded(m_dialogs, resizeFailure(), [&] {
        m_engine.resizePaintBox(size());
        update();
        m_engine.takeViewDirty();
    });
}

// ---------------------------------------------------------------- pointer

void PaintBox::mousePressEvent(QMouseEvent *event) { take(m_pointer.fromMouse(*event), event->globalPosition()); }
void PaintBox::mouseMoveEvent(QMouseEvent *event) { take(m_pointer.fromMouse(*event), event->globalPosition()); }
void PaintBox::mouseReleaseEvent(QMouseEvent *event) { take(m_pointer.fromMouse(*event), event->globalPosition()); }

// The double click stands for the second press too, then places a pasted
// picture.
void PaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double-click event in place of the second press, so it goes through take first.
    // The paste is committed only for a left double click that the adapter turned into a real
    // phase.
    const PointerAdapter::Input in = m_pointer.fromMouse(*event);
    take(in, event->globalPosition());
    if (in.phase != PointerAdapter::Phase::None && event->button() == Qt::LeftButton)
        commitPaste();
}

void PaintBox::tabletEvent(QTabletEvent *event)
{
    // Accepted, so Qt makes no mouse event of it.
    event->accept();
    const PointerAdapter::Input in = m_pointer.fromTablet(*event);
    take(in, event->globalPosition());
    if (in.doubleTap)
        commitPaste();
}

void PaintBox::commitPaste()
{
    runGuarded(m_dialogs, m_pointerFailure, [&] {
        m_engine.commitPaste();
        showChanges();
    });
}

void PaintBox::take(const PointerAdapter::Input &in, const QPointF &globalPos)
{
    // Inputs with phase None, which the adapter produced no sample for, are ignored.
    switch (in.phase) {
    case PointerAdapter::Phase::Press:
        press(in.sample);
        break;
    case PointerAdapter::Phase::Move:
        move(in.sample);
        break;
    case PointerAdapter::Phase::Release:
        release(in.sample, globalPos);
        break;
    case PointerAdapter::Phase::None:
        break;
    }
}

// For example, the Fill tool with the picker armed gives the plain press prefix, and the Fill tool
// without it gives the fill prefix.
QString PaintBox::pressFailurePrefix(ToolId tool, bool pickerArmed)
{
    // A press with the picker armed only takes a colour, whatever the tool.
    if (pickerArmed)
        return pressFailure();
    switch (tool) {
    case ToolId::Fill:
        return fillFailure();
    case ToolId::Contour:
        return contourFailure();
    case ToolId::ColourReplace:
        return replaceFailure();
    default:
        return pressFailure();
    }
}

void PaintBox::press(const PointerSample &s)
{
    const ToolSettings &tools = m_engine.toolSettings();
    runGuarded(m_dialogs, pressFailurePrefix(tools.currentTool(), tools.pickerArmed()), [&] {
        // A right press does not count as a held button, so the hand cursor appears only while
        // dragging with another button.
        if (s.button != Qt::RightButton)
            m_buttonDown = true;
        m_engine.press(s);
        showChanges();
        updateCursor(s.position);
    });
    Q_EMIT pressed();
}

void PaintBox::move(const PointerSample &s)
{
    runGuarded(m_dialogs, m_pointerFailure, [&] {
        m_engine.move(s);
        showChanges();
        updateCursor(s.position);
    });
}

void PaintBox::release(const PointerSample &s, const QPointF &globalPos)
{
    runGuarded(m_dialogs, m_pointerFailure, [&] {
        // Cleared before the engine sees the release, so the cursor update below no longer shows
        // the hand grip.
        m_buttonDown = false;
        m_engine.release(s);
        showChanges();
        updateCursor(s.position);
    });
    Q_EMIT released();
    // The menu is requested only after the engine has handled the right release, and outside the
    // guarded call.
    if (s.button == Qt::RightButton)
        Q_EMIT menuRequested(globalPos.toPoint());
    // The adapter's no-pressure notice is shown here after a release, when the adapter reports it.
    if (m_pointer.takeNoPressureNotice())
        m_dialogs.showMessage(noPressure());
}

void PaintBox::wheelEvent(QWheelEvent *event)
{
    event->accept();
    runGuarded(m_dialogs, wheelFailure(), [&] {
        // Small deltas add up until they reach a notch. Three trackpad deltas of 40 give one notch
        // with rest 0. A delta of -250 gives -2 notches, because integer division truncates toward
        // zero, with -10 left over.
        m_wheelRest += event->angleDelta().y();
        const int notches = m_wheelRest / WheelNotch;
        // This return leaves only the lambda; no notch is sent to the engine.
        if (notches == 0)
            return;
        m_wheelRest -= notches * WheelNotch;
        m_engine.wheel(event->position().toPoint(), notches);
        showChanges();
    });
}

void PaintBox::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Restores the cross cursor that leaveEvent cleared.
    setCursor(Qt::CrossCursor);
}

// Leaving ends a stroke without its closing step.
void PaintBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    unsetCursor();
    runGuarded(m_dialogs, m_pointerFailure, [&] {
        m_engine.leave();
        showChanges();
    });
}

void PaintBox::updateCursor(QPoint at)
{
    const Selection &selection = m_engine.selection();
    const ToolId tool = m_engine.toolSettings().currentTool();
    Qt::CursorShape shape = Qt::CrossCursor;
    // Cursor precedence: a horizontal edge, then a vertical edge, then move-all inside the outline
    // widened by GrabMargin or while the selection is grabbed, then the hand while a button is
    // held, and otherwise the cross.
    const int edge = selection.grabbedEdge();
    const bool sizing = selectsWith(tool) || selection.pasting();
    if (sizing && (edge == Selection::LeftEdge || edge == Selection::RightEdge)) {
        shape = Qt::SizeHorCursor;
    } else if (sizing && (edge == Selection::TopEdge || edge == Selection::BottomEdge)) {
        shape = Qt::SizeVerCursor;
    } else if (sizing && selection.shape() != SelectionShape::None
               && (selection.grabbed()
                   || outlineRect(selection.paintBoxRect())
                          .adjusted(-Selection::GrabMargin, -Selection::GrabMargin, Selection::GrabMargin,
                                    Selection::GrabMargin)
                          .contains(at))) {
        shape = Qt::SizeAllCursor;
    } else if (tool == ToolId::Hand && m_buttonDown) {
        shape = Qt::PointingHandCursor;
    }
    // setCursor is skipped when the shape is unchanged, because this runs on every move.
    if (cursor().shape() != shape)
        setCursor(shape);
}
