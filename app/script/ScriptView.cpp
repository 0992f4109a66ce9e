#include "script/ScriptView.h"

#include "script/ScriptId.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QThread>

#include <algorithm>

namespace {

// How much markup is loaded before and after the piece being read: a few
// screens each way, so that paging and the wheel rarely reach an end, yet
// little enough to load and lay out in a few milliseconds.
constexpr qsizetype MarkupBehind = 5000;
constexpr qsizetype MarkupAhead = 10000;

// Pieces turned into text at a time when all of the script is copied.
constexpr int PiecesPerCopyStep = 50;

// What "Копировать" puts on the clipboard for all of the script: the text of
// each run of pieces, one line apart, as the text edit copies a selection.
QString textOf(const ScriptPieces &pieces)
{
    QString text;
    for (int first = 0; first < pieces.count(); first += PiecesPerCopyStep) {
        // Made as the view makes what it shows, anchors and all.
        const ScriptDisplay shown =
            ScriptDisplay::fromHtml(pieces.html(first, std::min(pieces.count(), first + PiecesPerCopyStep)));
        QTextCursor all(shown.document.get());
        all.select(QTextCursor::Document);
        if (first > 0)
            text += u'\n';
        text += all.selection().toPlainText();
    }
    return text;
}

} // namespace

ScriptView::ScriptView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("IpHtmlPanel"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    // A scroll bar coming and going would lay the text out anew at another
    // width, moving every place already reached.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScriptDisplay::blockResources(*document());
    document()->setDefaultFont(ScriptDisplay::defaultFont());

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenuScenary"));
    QAction *selectAllAction = m_menu->addAction(tr("Выделить всё"));
    QAction *copyAction = m_menu->addAction(tr("Копировать"));
    connect(selectAllAction, &QAction::triggered, this, &ScriptView::selectWholeScript);
    connect(copyAction, &QAction::triggered, this, &ScriptView::copySelection);

    connect(this, &QTextBrowser::anchorClicked, this, &ScriptView::followLink);
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (!m_loading)
            m_wholeSelected = false;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScriptView::keepPlaceLoaded);
}

ScriptView::~ScriptView()
{
    if (m_copier) {
        m_copier->wait();
        delete m_copier;
    }
}

QVariant ScriptView::loadResource(int, const QUrl &)
{
    return QVariant(QByteArray());
}

void ScriptView::install(ScriptDisplay display)
{
    // The view owns the document it shows (as a child, so that it outlives
    // the text edit's own clean-up); the one shown before goes once replaced.
    QTextDocument *shown = display.document.release();
    ScriptDisplay::blockResources(*shown);
    shown->setParent(this);
    m_loading = true;
    setDocument(shown);
    // Laid out now, whole: it is small, and the scroll range must be known
    // to tell how near the reader is to its ends.
    QAbstractTextDocumentLayout *layout = shown->documentLayout();
    layout->blockBoundingRect(shown->lastBlock());
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
    m_loading = false;
    delete m_shown;
    m_shown = shown;
    m_display = std::move(display);
    m_hasDocument = true;
    m_wholeSelected = false;
}

void ScriptView::loadAround(int piece)
{
    int first = piece;
    qsizetype behind = 0;
    while (first > 0 && behind < MarkupBehind)
        behind += m_pieces->sizeOf(--first);
    int last = piece + 1;
    qsizetype ahead = m_pieces->sizeOf(piece);
    while (last < m_pieces->count() && ahead < MarkupAhead)
        ahead += m_pieces->sizeOf(last++);
    install(ScriptDisplay::fromHtml(m_pieces->html(first, last)));
    m_first = first;
    m_last = last;
}

void ScriptView::showPieces(std::shared_ptr<const ScriptPieces> pieces, const Place &place)
{
    if (!pieces || pieces->count() == 0)
        return;
    m_pieces = std::move(pieces);
    m_anchorWhenShown.clear();
    int piece = 0;
    if (const std::optional<ScriptId> id = ScriptId::parse(place.anchor))
        piece = std::max(0, m_pieces->pieceOf(*id));
    loadAround(piece);
    restore(place);
}

void ScriptView::showHtml(const QString &html, int scrollPosition)
{
    m_pieces.reset();
    m_first = m_last = 0;
    m_anchorWhenShown.clear();
    install(ScriptDisplay::fromHtml(html));
    scrollToY(std::max(0, scrollPosition));
}

int ScriptView::scrollPosition() const
{
    return m_hasDocument ? verticalScrollBar()->value() : -1;
}

ScriptView::Place ScriptView::place() const
{
    if (!m_hasDocument)
        return {};
    const int top = verticalScrollBar()->value();
    const int position = document()->documentLayout()->hitTest(QPointF(0, top), Qt::FuzzyHit);
    const ScriptDisplay::Anchor *anchor = m_display.scriptAnchorAt(std::max(0, position));
    if (!anchor)
        return {QString(), top};
    return {anchor->name, top - anchorY(anchor->position)};
}

void ScriptView::restore(const Place &place)
{
    const ScriptDisplay::Anchor *anchor = place.anchor.isEmpty() ? nullptr : m_display.find(place.anchor);
    if (!anchor) {
        scrollToY(m_first == 0 && place.anchor.isEmpty() ? std::max(0, place.offset) : 0);
        return;
    }
    scrollToY(anchorY(anchor->position) + place.offset);
}

void ScriptView::keepPlaceLoaded()
{
    if (m_loading || m_reloading || !m_pieces)
        return;
    const QScrollBar *bar = verticalScrollBar();
    const int margin = std::max(viewport()->height(), 1);
    const bool nearTop = m_first > 0 && bar->value() < margin;
    const bool nearEnd = m_last < m_pieces->count() && bar->value() > bar->maximum() - margin;
    if (!nearTop && !nearEnd)
        return;
    const Place here = place();
    const std::optional<ScriptId> id = ScriptId::parse(here.anchor);
    const int piece = id ? m_pieces->pieceOf(*id) : -1;
    if (piece < 0)
        return;
    // The place comes back inside the new run, far enough from its ends
    // unless the view is taller than a run: then one load per move is enough.
    m_reloading = true;
    loadAround(piece);
    restore(here);
    m_reloading = false;
}

bool ScriptView::goToAnchor(const QString &name)
{
    if (m_pieces) {
        const std::optional<ScriptId> id = ScriptId::parse(name);
        const int piece = id ? m_pieces->pieceOf(*id) : -1;
        if (piece >= 0 && (piece < m_first || piece >= m_last))
            loadAround(piece);
    }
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
    // Nearing an end of what is loaded may load another run, which keeps the
    // place reached here.
    verticalScrollBar()->setValue(y);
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

void ScriptView::selectWholeScript()
{
    m_loading = true;
    selectAll();
    m_loading = false;
    m_wholeSelected = m_pieces && (m_first > 0 || m_last < m_pieces->count());
}

void ScriptView::copySelection()
{
    if (!m_wholeSelected) {
        copy();
        Q_EMIT copied();
        return;
    }
    if (m_copier)
        return; // the text is on its way
    auto text = std::make_shared<QString>();
    m_copier = QThread::create([pieces = m_pieces, text] { *text = textOf(*pieces); });
    connect(m_copier, &QThread::finished, this, [this, text] {
        m_copier->wait();
        delete m_copier;
        m_copier = nullptr;
        QGuiApplication::clipboard()->setText(*text);
        Q_EMIT copied();
    });
    m_copier->start();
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

void ScriptView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll) {
        selectWholeScript();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void ScriptView::showEvent(QShowEvent *event)
{
    QTextBrowser::showEvent(event);
    if (!m_anchorWhenShown.isEmpty()) {
        const QString name = m_anchorWhenShown;
        m_anchorWhenShown.clear();
        goToAnchor(name);
    }
    Q_EMIT shown();
}
