#pragma once

#include "document/DocumentLife.h"

#include <QDateTime>
#include <QList>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class Dialogs;
class ProjectSession;
class QWidget;
class TFormPaint;
class ThumbnailCache;
struct Settings;

// What the painter command works with: the open project and the main
// window's services.
struct PainterLaunchContext
{
    ProjectSession &session;
    QWidget &view; // the grid, repainted when a picture was saved
    ThumbnailCache &thumbnails;
    Dialogs &dialogs;
    Settings &settings;  // the painter's tools and colours come from here and go back
    QWidget &owner;      // the main window, over which the painter opens
    std::function<void()> closePanels;
    std::function<QDateTime()> now; // names new pictures (the system clock when empty)
};

// `openPainter` (Ctrl+P and the grid menu's painter button): opens the
// painter on the current frame's picture, or on a white sheet with a new
// picture name in the project's "images" folder. Each time the painter
// saves, the frame cell names the picture, the scene's working copy is
// written and the grid reads the new thumbnail. A frame whose picture is
// missing or unreadable opens white with a message; that file is never
// written over. A picture nobody saved is never named by the cell. Each save
// is one edit on the undo stack: the picture and its thumbnail as they were
// before it, and the cell.
class PainterLauncher : public QObject
{
    Q_OBJECT
public:
    explicit PainterLauncher(PainterLaunchContext context, QObject *parent = nullptr);
    ~PainterLauncher() override;

    void openPainter();
    // Null until the painter was first opened.
    TFormPaint *painter() const { return m_painter; }

private:
    struct Source
    {
        QImage picture;     // null: a white sheet
        QString saveAs;     // where the painter writes the picture
        QString cellPicture; // what the frame cell names once the picture is saved
    };

    void open();
    bool ensureProject();
    // The frame's own picture when it can be read and written back; empty
    // `saveAs` otherwise (with a message when something was there).
    Source framePicture(const QString &cellPicture);
    bool newPicture(Source &source);
    void pictureSaved();
    TFormPaint &painterWindow();

    PainterLaunchContext m_ctx;
    TFormPaint *m_painter = nullptr;
    // The frame the open painter edits.
    int m_frame = -1;
    QString m_gridPath;
    QString m_cellPicture;
    // The picture and its thumbnail as the last save (or the opening) left them.
    QList<DocumentLife::KeptFile> m_pictureFiles;

    QList<DocumentLife::KeptFile> keepPictureFiles(const QString &picture) const;
};
