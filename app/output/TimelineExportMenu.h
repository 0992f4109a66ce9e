#pragma once

#include <QObject>

class ProjectSession;
class Dialogs;
class FileDialogs;
class OutputCommands;
class QMainWindow;
class QProgressBar;
struct Settings;

// "Экспорт монтажного листа…" in "Файл": the scope, then the list file (its
// extension chooses the format: .edl, .otio, .xml for Final Cut Pro 7 XML,
// .mlt), then the list and a still per frame in a folder beside it named
// after it. Runs like the sequence exports, with their scope dialog and
// work message.
class TimelineExportMenu : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        OutputCommands &output; // the scope dialog and the work message
        QMainWindow &window;
        ProjectSession &session;
        Dialogs &dialogs;
        FileDialogs &files;
        Settings &settings;
        QProgressBar &progress; // `ProgressBar1`
    };

    explicit TimelineExportMenu(Context context, QObject *parent = nullptr);

    void exportEditList();

Q_SIGNALS:
    // Before the work: the frame editor and the grid menu close.
    void panelsMustClose();

private:
    Context m_context;
};
