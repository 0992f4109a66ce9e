#pragma once

#include <QObject>
#include <QPointer>

class Dialogs;
class QScrollBar;
class QSpinBox;
class StoryboardGridView;

// The page scroll bar `ScrollBar1` beside the grid. Its position is
// the page on top. `MakeScroll` reacts to every change of the position through
// the scroll bar's own signal (no window-procedure hook): when the position
// differs from `ShownPage`, the grid's top row follows and the status panel
// shows "страница № " + page number.
class PageScroll : public QObject
{
    Q_OBJECT
public:
    PageScroll(QScrollBar &bar, StoryboardGridView &view, QObject *parent = nullptr);

    // The go-to-page box of the grid menu panel, when it exists.
    void setGoToPageBox(QSpinBox *box);
    // Where a failure of the page change is told.
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

    // "страница № " + (position + 1).
    static QString pageText(int position);

    int ShownPage() const { return m_shownPage; }
    int position() const;
    int maximum() const;

    // Maximum := the last page (row count div 3, rounded up, − 1);
    // position := top row div 3.
    void SetScrollFromTable();
    // Maximum := the last page; the go-to-page box's maximum := pages.
    void UpdatePagingLimits();
    // Wheel paging: one page on, never past the ends.
    void stepPage(int step);
    // `actGoToPage`: position := the 1-based page − 1.
    void goToPage(int pageOneBased);
    // Shows the page holding a frame (tab change back to "Раскадровка").
    void showPage(int page);

Q_SIGNALS:
    // Panel 0 of the status bar: "страница № " + (position + 1).
    void pageTextChanged(const QString &text);

private:
    void MakeScroll(int position);

    QScrollBar &m_bar;
    StoryboardGridView &m_view;
    QPointer<QSpinBox> m_goToPage;
    Dialogs *m_dialogs = nullptr;
    int m_shownPage = 0;
};
