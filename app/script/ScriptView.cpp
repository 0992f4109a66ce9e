#include "script/ScriptView.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

ScriptView::ScriptView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("IpHtmlPanel"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    ScriptDisplay::blockResources(*document());
    document()->setDefaultFont(ScriptDisplay::defaultFont());

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenuScenary"));
    QAction *selectAllAction = m_menu->addAction(QStringLiteral("Выделить всё"));
    QAction *copyAction = m_menu->addAction(QStringLiteral("Копировать"));
    connect(selectAllAction, &QAction::triggered, this, &QTextEdit::selectAll);
    connect(copyAction, &QAction::triggered, this, &QTextEdit::copy);

    connect(this, &QTextBrowser::anchorClicked, this, &ScriptView::followLink);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ScriptView::applyPendingScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_scrolling)
            cancelPendingScroll(); // the user went elsewhere
    });
}

ScriptView::~ScriptView() = default;

QVariant ScriptView::loadResource(int, const QUrl &)
{
    return QVariant(QByteArray());
}

void ScriptView::showDisplay(ScriptDisplay display, int scrollPosition)
{
    if (!display.document)
        return;
    // The view owns the document it shows (as a child, so that it outlives
    // the text edit's own clean-up); the one shown before goes once replaced.
    QTextDocument *shown = display.document.release();
    ScriptDisplay::blockResources(*shown);
    shown->setParent(this);
    m_scrolling = true;
    setDocument(shown);
    m_scrolling = false;
    delete m_shown;
    m_shown = shown;
    m_display = std::move(display);
    m_hasDocument = true;
    m_anchorWhenShown.clear();
    m_pendingScroll = scrollPosition > 0 ? scrollPosition : -1;
    applyPendingScroll();
}

void ScriptView::showHtml(const QString &html, int scrollPosition)
{
    showDisplay(ScriptDisplay::fromHtml(html), scrollPosition);
}

int ScriptView::scrollPosition() const
{
    return m_hasDocument ? verticalScrollBar()->value() : -1;
}

bool ScriptView::goToAnchor(const QString &name)
{
    cancelPendingScroll();
    const ScriptDisplay::Anchor *anchor = m_display.find(name);
    if (!anchor) {
        // Markup typed into a frame text may name anchors Qt keeps itself.
        scrollToAnchor(name);
        return false;
    }
    if (!isVisible()) {
        m_anchorWhenShown = name;
        return true;
    }
    scrollToY(anchorY(anchor->position));
    return true;
}

int ScriptView::anchorY(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return 0;
    // Asking for the block's place lays the document out up to it.
    qreal y = document()->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid())
            y += line.y();
    }
    return qRound(y);
}

void ScriptView::scrollToY(int y)
{
    QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() < y) {
        // The layout grew past what the scroll bar knows; let it catch up.
        QAbstractTextDocumentLayout *layout = document()->documentLayout();
        Q_EMIT layout->documentSizeChanged(layout->documentSize());
    }
    m_scrolling = true;
    bar->setValue(y);
    m_scrolling = false;
}

void ScriptView::applyPendingScroll()
{
    if (m_pendingScroll < 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    m_scrolling = true;
    bar->setValue(std::min(m_pendingScroll, bar->maximum()));
    m_scrolling = false;
    if (bar->value() == m_pendingScroll)
        m_pendingScroll = -1;
}

void ScriptView::cancelPendingScroll()
{
    m_pendingScroll = -1;
}

QString ScriptView::idAt(const QPoint &pos) const
{
    if (!m_hasDocument)
        return QString();
    const QPointF docPos(pos.x() + horizontalScrollBar()->value(), pos.y() + verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (position < 0)
        return QString();
    const QChar c = document()->characterAt(position);
    if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter
        || c.isNull())
        return QString(); // a line break or an image, not text
    const QTextBlock block = document()->findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            if (!fragment.charFormat().anchorHref().isEmpty())
                return QString(); // a link: followed, not selected
            break;
        }
    }
    const ScriptDisplay::Anchor *anchor = m_display.scriptAnchorAt(position);
    return anchor ? anchor->name : QString();
}

void ScriptView::followLink(const QUrl &link)
{
    // Only the document's own anchors are followed; other links lead
    // outside and are left alone.
    const QString href = link.toString();
    if (!href.startsWith(QLatin1Char('#')))
        return;
    const QString anchor = href.mid(1);
    goToAnchor(anchor);
    Q_EMIT anchorFollowed(anchor);
}

void ScriptView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void ScriptView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextBrowser::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    if (m_pressed && event->button() == Qt::LeftButton
        && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        Q_EMIT clicked(idAt(pos)); // the viewport's events come in its coordinates
    m_pressed = false;
}

void ScriptView::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->exec(event->globalPos());
}

void ScriptView::showEvent(QShowEvent *event)
{
    QTextBrowser::showEvent(event);
    if (!m_anchorWhenShown.isEmpty()) {
        const QString name = m_anchorWhenShown;
        m_anchorWhenShown.clear();
        goToAnchor(name);
    }
}
