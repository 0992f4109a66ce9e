#pragma once

#include "model/FrameRange.h"

#include <QFrame>
#include <QPoint>

class QAction;
class QSpinBox;
class QToolButton;

// `PanelGridMenu`: the small floating panel a right click on the grid opens
// for the operations on a range of frames. It holds the range only in its
// two spin edits ("с" and "по", "по" never below "с") and the page of the
// go-to-page box; the commands themselves are `GridRangeCommands`. The panel
// can be dragged about by its own surface.
class GridMenuPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int PanelWidth = 360;
    static constexpr int PanelHeight = 488;

    explicit GridMenuPanel(QWidget *parent = nullptr);

    // The range as the spin edits hold it.
    FrameRange range() const;
    void setRange(const FrameRange &range);
    void setTo(int to);

    // A right click at `pos` (in the parent's coordinates) on the frame with
    // index `frameIndex`: "с" and "по" are set to its number and the panel
    // opens there, to the left of and above the point when it lies in the
    // right or lower half of `area` (the main window's size). The panel is
    // then moved, and in a window smaller than itself shrunk, so that it lies
    // wholly inside `area`: every button stays within reach.
    void openAt(int frameIndex, const QPoint &pos, const QSize &area);
    // Hides the panel and ends a move of it.
    void close();
    bool moving() const { return m_moving; }

    QSpinBox &SpinEditFrom() const { return *m_from; }
    QSpinBox &SpinEditTo() const { return *m_to; }
    QSpinBox &SpinEditGoToPage() const { return *m_page; }

    // The actions behind the buttons, named as the commands they run.
    QAction *actGoToPage = nullptr;        // "на страницу"
    QAction *actCutCells = nullptr;        // "вырезать кадры"
    QAction *actCopyCells = nullptr;       // "копировать кадры"
    QAction *actPasteBuffer = nullptr;     // "добавить из памяти"
    QAction *actPastReplace = nullptr;     // "заменить из памяти"
    QAction *insertCellsAction = nullptr;  // `actIncertCell`, "вставить пустые"
    QAction *actClearCells = nullptr;      // "очистить кадры"
    QAction *actDeleteCells = nullptr;     // "удалить кадры"
    QAction *insertPageAction = nullptr;   // `actIncertPage`, "добавить страницу"
    // The speed buttons of the first row.
    QToolButton *SpeedButtonSettings = nullptr;    // "Установки"
    QToolButton *SpeedButtonAddPage = nullptr;     // "Добавить чистую страницу в сцену"
    QToolButton *SpeedButtonScenes = nullptr;      // "Редактор эпизодов и сцен"
    QToolButton *SpeedButtonTimeAndText = nullptr; // "Редактор времени и шпаргалок"
    QToolButton *SpeedButtonDraw = nullptr;        // "Графический редактор кадров"

    // The change handler shared by the three spin edits.
    void SpinEditToChange();

Q_SIGNALS:
    // While the panel is dragged: the pointer's screen position.
    void movedTo(const QPoint &screenPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The top-left corner nearest to `at` that keeps the panel inside the parent.
    QPoint inside(const QPoint &at, const QSize &area) const;

    QSpinBox *m_from = nullptr;
    QSpinBox *m_to = nullptr;
    QSpinBox *m_page = nullptr;
    bool m_moving = false;
    QPoint m_grab; // the press point inside the panel
};
