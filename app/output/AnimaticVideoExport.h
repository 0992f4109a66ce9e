#pragma once

#include <QObject>

#include <functional>

class ProjectSession;
class Dialogs;
class FileDialogs;
class OutputCommands;
class QMainWindow;
class QProgressBar;
class TFormExportPages;
struct Settings;

// "Экспорт аниматика в видео…" of "Файл": the scenes of a scope as one
// H.264 video, run like the sequence exports: the scope window, the work
// message, the progress bar, Esc or a click on the message stops it. The
// video appears whole or not at all.
class AnimaticVideoExport : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        QMainWindow &window;
        ProjectSession &session;
        Dialogs &dialogs;
        FileDialogs &files;
        Settings &settings;
        OutputCommands &output; // the work message and the scope window
        QProgressBar &progress; // `ProgressBar1`
    };

    explicit AnimaticVideoExport(Context context, QObject *parent = nullptr);

    // The scope window step, replaceable by tests.
    std::function<void(TFormExportPages &)> showScope;

    void exportAnimaticVideo();

Q_SIGNALS:
    // Before the work: the frame editor and the grid menu close.
    void panelsMustClose();

private:
    Context m_context;
};
