#include "storyboard/PageScroll.h"

#include "storyboard/StoryboardGridView.h"
#include "base/Guard.h"
#include "model/GridPaging.h"
#include "model/SceneGrid.h"

#include <QScrollBar>
#include <QSpinBox>

PageScroll::PageScroll(QScrollBar &bar, StoryboardGridView &view, QObject *parent)
    : QObject(parent), m_bar(bar), m_view(view)
{
    m_bar.setMinimum(0);
    m_bar.setMaximum(GridPaging::scrollMaximum(view.grid().rowCount()));
    m_bar.setSingleStep(1);
    m_bar.setPageStep(1);
    connect(&m_bar, &QScrollBar::valueChanged, this, &PageScroll::MakeScroll);
    connect(&m_view, &StoryboardGridView::wheelPaged, this, &PageScroll::stepPage);
    connect(&m_view, &StoryboardGridView::pageWanted, this, &PageScroll::showPage);
}

QString PageScroll::pageText(int position)
{
    return tr("страница № %1").arg(position + 1);
}

void PageScroll::setGoToPageBox(QSpinBox *box)
{
    m_goToPage = box;
}

int PageScroll::position() const
{
    return m_bar.value();
}

int PageScroll::maximum() const
{
    return m_bar.maximum();
}

void PageScroll::SetScrollFromTable()
{
    m_bar.setMaximum(GridPaging::scrollMaximum(m_view.grid().rowCount()));
    m_bar.setValue(GridPaging::pageOfRow(m_view.grid().position().topLeftRow));
    // A stored top row inside a page is brought to the page's first row, so
    // the view and the scroll bar always agree on the page shown.
    m_view.setTopRow(GridPaging::topRowOfPage(m_bar.value()));
    // The page panel shows the page of a freshly opened scene too, not only
    // after the first move of the scroll bar.
    Q_EMIT pageTextChanged(pageText(m_bar.value()));
}

void PageScroll::UpdatePagingLimits()
{
    m_bar.setMaximum(GridPaging::scrollMaximum(m_view.grid().rowCount()));
    if (m_goToPage)
        m_goToPage->setMaximum(m_bar.maximum() + 1);
}

void PageScroll::stepPage(int step)
{
    m_bar.setValue(std::clamp(m_bar.value() + step, m_bar.minimum(), m_bar.maximum()));
}

void PageScroll::goToPage(int pageOneBased)
{
    m_bar.setValue(pageOneBased - 1);
}

void PageScroll::showPage(int page)
{
    m_bar.setValue(page);
}

void PageScroll::MakeScroll(int position)
{
    const auto work = [&] {
        if (position == m_shownPage)
            return;
        m_shownPage = position;
        m_view.setTopRow(GridPaging::topRowOfPage(position));
        Q_EMIT pageTextChanged(pageText(position));
    };
    if (m_dialogs)
        runGuarded(*m_dialogs, QStringLiteral("Grid MakeScroll error: "), work);
    else
        work();
}
