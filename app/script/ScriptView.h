#pragma once

#include "script/ScriptDisplay.h"

#include <QPoint>
#include <QTextBrowser>

class QMenu;

// `IpHtmlPanel`: the "Сценарий" tab's view of the script document. It shows
// a prepared `ScriptDisplay`, scrolls to named anchors and by pixels, tells
// which script id lies under a click, follows the document's own anchor
// links, and offers "Выделить всё" and "Копировать" in its context menu
// (`PopupMenuScenary`). Nothing outside the document is ever loaded: every
// resource a tag names comes back empty and links are not followed out.
class ScriptView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ScriptView(QWidget *parent = nullptr);
    ~ScriptView() override;

    // Replaces the shown document and comes back to `scrollPosition` (see
    // below; -1 stays at the top). Long documents are laid out bit by bit
    // after this returns; the position is reached as soon as the layout gets
    // there, unless the user or an anchor scrolls first.
    void showDisplay(ScriptDisplay display, int scrollPosition);
    // Loads `html` at once (for small documents and tests).
    void showHtml(const QString &html, int scrollPosition = -1);
    bool hasDocument() const { return m_hasDocument; }
    // The shown document's anchors.
    const ScriptDisplay &display() const { return m_display; }

    // The vertical scroll position in pixels; -1 while no document is shown.
    int scrollPosition() const;
    // Brings the named anchor to the top. While hidden the request waits for
    // the next show. False when the document has no such anchor.
    bool goToAnchor(const QString &name);

    // The script id (a node's "n", a frame's "n_j") of the text under `pos`
    // (viewport coordinates); empty when no text is there, or the text is a
    // link, or no script anchor precedes it.
    QString idAt(const QPoint &pos) const;

    QMenu *PopupMenuScenary() const { return m_menu; }

    // Resources named by the document: none is ever loaded.
    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    // A click (press and release without dragging) with the id under it,
    // empty when there is none: `IpHtmlPanelClick`.
    void clicked(const QString &id);
    // A link to an anchor of the document was clicked and followed:
    // `IpHtmlPanelHotClick`.
    void anchorFollowed(const QString &anchor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followLink(const QUrl &link);
    int anchorY(int position) const;
    void scrollToY(int y);
    void applyPendingScroll();
    void cancelPendingScroll();

    ScriptDisplay m_display;          // the anchors of the shown document
    QTextDocument *m_shown = nullptr; // a child of the view
    bool m_hasDocument = false;
    QMenu *m_menu = nullptr;
    QPoint m_pressPos;
    bool m_pressed = false;
    QString m_anchorWhenShown;
    int m_pendingScroll = -1; // a position to reach once the layout gets there
    bool m_scrolling = false; // our own scroll bar changes
};
