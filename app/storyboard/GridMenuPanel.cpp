/*
 * Builds the floating grid menu panel in code: a row of speed buttons, the go-to-page row, the
 * "с"/"по" spin edits and a column of wide buttons, each driven by a named QAction. Other classes
 * connect to these actions and buttons, not to the layout. The range lives only in the spin edits.
 * openAt sizes the panel and places it inside the window, and the mouse handlers let it be dragged
 * by its own surface while keeping it inside the parent. The panel starts hidden.
 */
#include "storyboard/GridMenuPanel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Upper limit the go-to-page box is built with; like every spin edit here, it starts at 1.
constexpr int MaxPage = 99999;

QAction *command(QWidget &owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, &owner);
    // The object name lets the action be found by name, and wideButton builds its button's name
    // from it.
    action->setObjectName(QLatin1String(name));
    return action;
}

QToolButton *wideButton(QWidget &owner, QAction *action)
{
    auto *button = new QToolButton(&owner);
    // A button is named "Button" plus its action's name, e.g. "ButtonactCutCells"; the go-to-page
    // button is renamed afterwards.
    button->setObjectName(QStringLiteral("Button") + action->objectName());
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding both ways, and added with stretch 1, the command buttons share the column's spare
    // height evenly.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

QToolButton *speedButton(QWidget &owner, const char *name, const QString &hint, QStyle::StandardPixmap glyph)
{
    auto *button = new QToolButton(&owner);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(owner.style()->standardIcon(glyph));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QSpinBox *spin(QWidget &owner, const char *name, int maximum)
{
    auto *box = new QSpinBox(&owner);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, maximum);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}
} // namespace

GridMenuPanel::GridMenuPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelGridMenu"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // The size stays fixed; openAt changes it only to shrink the panel into a window smaller than
    // itself.
    setFixedSize(PanelWidth, PanelHeight);
    setCursor(Qt::SizeAllCursor);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto *speed = new QHBoxLayout;
    SpeedButtonSettings = speedButton(*this, "SpeedButtonSettings", tr("Установки"), QStyle::SP_FileDialogDetailedView);
    SpeedButtonAddPage = speedButton(*this, "SpeedButtonAddPage", tr("Добавить чистую страницу в сцену"),
                                     QStyle::SP_FileDialogNewFolder);
    SpeedButtonScenes = speedButton(*this, "SpeedButtonScenes", tr("Редактор эпизодов и сцен"), QStyle::SP_DirHomeIcon);
    SpeedButtonTimeAndText =
        speedButton(*this, "SpeedButtonTimeAndText", tr("Редактор времени и шпаргалок"), QStyle::SP_FileIcon);
    SpeedButtonDraw = speedButton(*this, "SpeedButtonDraw", tr("Графический редактор кадров"), QStyle::SP_DesktopIcon);
    for (QToolButton *b : {SpeedButtonSettings, SpeedButtonAddPage, SpeedButtonScenes, SpeedButtonTimeAndText,
                           SpeedButtonDraw})
        speed->addWidget(b);
    column->addLayout(speed);

    actGoToPage = command(*this, "actGoToPage", tr("на страницу"));
    m_page = spin(*this, "SpinEditGoToPage", MaxPage);
    auto *pageRow = new QHBoxLayout;
    QToolButton *goTo = wideButton(*this, actGoToPage);
    goTo->setObjectName(QStringLiteral("Button9"));
    // Unlike the column's buttons, this one keeps a fixed height so it sits in one row with the
    // page box.
    goTo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pageRow->addWidget(goTo);
    pageRow->addWidget(m_page);
    column->addLayout(pageRow);

    m_from = spin(*this, "SpinEditFrom", FrameRange::MaxFrameNumber);
    m_to = spin(*this, "SpinEditTo", FrameRange::MaxFrameNumber);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(tr("с"), this));
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(tr("по"), this));
    rangeRow->addWidget(m_to);
    column->addLayout(rangeRow);

    actCutCells = command(*this, "actCutCells", tr("вырезать кадры"));
    actCopyCells = command(*this, "actCopyCells", tr("копировать кадры"));
    actPasteBuffer = command(*this, "actPasteBuffer", tr("добавить из памяти"));
    actPastReplace = command(*this, "actPastReplace", tr("заменить из памяти"));
    insertCellsAction = command(*this, "actIncertCell", tr("вставить пустые"));
    actClearCells = command(*this, "actClearCells", tr("очистить кадры"));
    actDeleteCells = command(*this, "actDeleteCells", tr("удалить кадры"));
    // insertPageAction gets no button in the column; the grid's pop-up menu shows it.
    insertPageAction = command(*this, "actIncertPage", tr("добавить страницу"));
    for (QAction *a :
         {actCutCells, actCopyCells, actPasteBuffer, actPastReplace, insertCellsAction, actClearCells, actDeleteCells})
        column->addWidget(wideButton(*this, a), 1);

    // Because all three boxes share the handler, raising "с" above "по" drags "по" up with it.
    for (QSpinBox *box : {m_from, m_to, m_page})
        connect(box, &QSpinBox::valueChanged, this, &GridMenuPanel::SpinEditToChange);
    hide();
}

FrameRange GridMenuPanel::range() const
{
    return FrameRange::bounded(m_from->value(), m_to->value());
}

void GridMenuPanel::setRange(const FrameRange &range)
{
    // "с" is set first: if it rises past the old "по", the change handler lifts "по" to it, and
    // the next line then sets the wanted end. Example: old range 1..3, new 5..7: "по" briefly
    // becomes 5, then 7.
    m_from->setValue(range.from);
    m_to->setValue(range.to);
}

void GridMenuPanel::setTo(int to)
{
    m_to->setValue(to);
}

void GridMenuPanel::SpinEditToChange()
{
    // Keeps "по" at or above "с": with "с" 8 and "по" 4, "по" becomes 8.
    if (m_to->value() < m_from->value())
        m_to->setValue(m_from->value());
}

void GridMenuPanel::openAt(int frameIndex, const QPoint &pos, const QSize &area)
{
    setRange(FrameRange::single(frameIndex));
    // The panel shrinks only when the area is smaller: in a 300×400 window it becomes 300×400, and
    // std::max(1, …) keeps an empty area from giving a size of zero or less.
    setFixedSize(std::min(PanelWidth, std::max(1, area.width())), std::min(PanelHeight, std::max(1, area.height())));
    QPoint at = pos;
    // The panel opens towards the window's middle. Example: area width 1000 and click x 700, so
    // at.x = 700 − 360 = 340 and the right edge meets the click.
    if (pos.x() > area.width() / 2)
        at.rx() -= width();
    if (pos.y() > area.height() / 2)
        at.ry() -= height();
    // Any overhang left after the flip is clamped away by inside().
    move(inside(at, area));
    show();
    raise();
}

QPoint GridMenuPanel::inside(const QPoint &at, const QSize &area) const
{
    // Each coordinate is clamped to 0..(area − panel size); std::max(0, …) puts the corner at 0
    // when the panel is not smaller than the area. Example: area width 800, panel 360, at.x 600,
    // so x becomes 440.
    return {std::clamp(at.x(), 0, std::max(0, area.width() - width())),
            std::clamp(at.y(), 0, std::max(0, area.height() - height()))};
}

void GridMenuPanel::close()
{
    m_moving = false;
    hide();
}

void GridMenuPanel::mousePressEvent(QMouseEvent *event)
{
    // PanelGridMenuMouseDown: any button on the panel's own surface grabs it.
    m_moving = true;
    // The press point inside the panel is kept so a move keeps the pointer at the same spot on the
    // panel instead of snapping the corner to it.
    m_grab = event->position().toPoint();
    event->accept();
}

void GridMenuPanel::mouseMoveEvent(QMouseEvent *event)
{
    // PanelGridMenuMouseMove
    if (!m_moving || !parentWidget())
        return;
    // The screen point is mapped into the parent and the grab offset subtracted to get the new
    // top-left corner.
    const QPoint screen = event->globalPosition().toPoint();
    // Dragged, too, it stays inside the window.
    move(inside(parentWidget()->mapFromGlobal(screen) - m_grab, parentWidget()->size()));
    // The signal carries the pointer's screen point, not the panel's new position.
    Q_EMIT movedTo(screen);
}

void GridMenuPanel::mouseReleaseEvent(QMouseEvent *)
{
    // PanelGridMenuMouseUp
    m_moving = false;
}

void GridMenuPanel::leaveEvent(QEvent *event)
{
    // PanelGridMenuMouseLeave
    m_moving = false;
    // The base class still gets the leave event.
    QFrame::leaveEvent(event);
}
