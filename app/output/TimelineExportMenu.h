#pragma once

#include <QObject>
#include <functional>

class Dialogs;
class FileDialogs;
class OutputCommands;
class ProjectTree;
class QMainWindow;
class QProgressBar;
class RunState;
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
        RunState &state;
        ProjectTree &tree;
        Dialogs &dialogs;
        FileDialogs &files;
        Settings &settings;
        QProgressBar &progress; // `ProgressBar1`
        std::function<void()> closePanels;
    };

    explicit TimelineExportMenu(Context context, QObject *parent = nullptr);

    void exportEditList();

private:
    Context m_context;
};
