#pragma once

#include "script/ScriptDisplay.h"
#include "script/ScriptPieces.h"

#include <QPoint>
#include <QTextBrowser>

#include <memory>

class QMenu;
class QThread;

// `IpHtmlPanel`: the "Сценарий" tab's view of the script. It scrolls to
// named anchors and by pixels, tells which script id lies under a click,
// follows the document's own anchor links, and offers "Выделить всё" and
// "Копировать" in its context menu (`PopupMenuScenary`). Nothing outside the
// document is ever loaded: every resource a tag names comes back empty and
// links are not followed out.
//
// A script of hundreds of scenes is far too large to lay out whole, so the
// view holds only a run of pieces around the place being read (a few
// screens); as the reader nears either end of that run, or goes to an anchor
// outside it, the run is loaded anew around the place, which stays where it
// was on the screen. Positions and anchors (`display`, `document`) are those
// of the run loaded now.
class ScriptView : public QTextBrowser
{
    Q_OBJECT
public:
    // Where the reader is: the last script anchor at or above the top of
    // the view, and how many pixels below it the top lies.
    struct Place
    {
        QString anchor; // empty: the top of the script
        int offset = 0;
        bool operator==(const Place &other) const { return anchor == other.anchor && offset == other.offset; }
    };

    explicit ScriptView(QWidget *parent = nullptr);
    ~ScriptView() override;

    // Shows a new script at `place` (when it still has that anchor, else at
    // its top).
    void showPieces(std::shared_ptr<const ScriptPieces> pieces, const Place &place);
    void showPieces(std::shared_ptr<const ScriptPieces> pieces) { showPieces(std::move(pieces), Place()); }
    // Shows `html` whole (for small documents and tests).
    void showHtml(const QString &html, int scrollPosition = -1);
    bool hasDocument() const { return m_hasDocument; }
    // The anchors of the document loaded now.
    const ScriptDisplay &display() const { return m_display; }
    // The pieces loaded now, [first, last); both 0 while a whole document
    // given as html is shown.
    int firstPiece() const { return m_first; }
    int lastPiece() const { return m_last; }

    // The vertical scroll position in pixels within the loaded document;
    // -1 while no document is shown.
    int scrollPosition() const;
    Place place() const;
    // Brings the named anchor to the top. While hidden the request waits for
    // the next show. False when the script has no such anchor.
    bool goToAnchor(const QString &name);

    // The script id (a node's "n", a frame's "n_j") of the text under `pos`
    // (viewport coordinates); empty when no text is there, or the text is a
    // link, or no script anchor precedes it.
    QString idAt(const QPoint &pos) const;

    QMenu *PopupMenuScenary() const { return m_menu; }
    // "Выделить всё" and "Копировать": all of the script, not only the
    // loaded part. The text of a large script is put together away from the
    // window and reaches the clipboard when ready (`copied`).
    void selectWholeScript();
    void copySelection();

    // Resources named by the document: none is ever loaded.
    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    // A click (press and release without dragging) with the id under it,
    // empty when there is none: `followClickedFrame`.
    void clicked(const QString &id);
    // A link to an anchor of the document was clicked and followed:
    // `followAnchorLink`.
    void anchorFollowed(const QString &anchor);
    // The view was shown.
    void shown();
    // The selected text is on the clipboard.
    void copied();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void install(ScriptDisplay display);
    void loadAround(int piece);
    void keepPlaceLoaded();
    void restore(const Place &place);
    void followLink(const QUrl &link);
    int anchorY(int position) const;
    void scrollToY(int y);

    std::shared_ptr<const ScriptPieces> m_pieces; // null while html is shown whole
    int m_first = 0;
    int m_last = 0;
    ScriptDisplay m_display;          // the anchors of the shown document
    QTextDocument *m_shown = nullptr; // a child of the view
    bool m_hasDocument = false;
    bool m_loading = false;   // our own changes of document and scroll bar
    bool m_reloading = false; // a run loaded anew to keep the place in it
    bool m_wholeSelected = false;
    QThread *m_copier = nullptr;
    QMenu *m_menu = nullptr;
    QPoint m_pressPos;
    bool m_pressed = false;
    QString m_anchorWhenShown;
};
