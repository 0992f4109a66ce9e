#pragma once

#include <QObject>
#include <memory>

class ProjectSession;
class BackgroundWork;
class Dialogs;
class FileDialogs;
struct Settings;
class QWidget;
class WorkProgressDialog;
namespace CsvFrameTexts {
struct Plan;
}
namespace ScreenplayProject {
struct Made;
}

// The file menu's ways of bringing work in: a new project from a screenplay
// ("Новый проект из сценария…") and frame texts from a spreadsheet into the
// open scene ("Импорт текстов из CSV…", with a preview before anything
// changes), and an editor's cut back into the storyboard. Files are chosen and messages shown through the interfaces the
// window passes in; dialogs are parented to the window.
class ImportCommands : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        ProjectSession &session;
        Dialogs &dialogs;
        FileDialogs &files;
        QWidget &window;
        const Settings &settings;
    };

    explicit ImportCommands(Context context, QObject *parent = nullptr);

    // Returns once the writing has started on a worker, behind a progress
    // window whose "Отмена" (or Esc) stops it; `screenplayImportFinished`
    // follows. The new folder appears complete or not at all.
    void newProjectFromScreenplay();
    bool isWorking() const;
    // Stops a running import and waits for it: for closing the window.
    void stopWork();
    void importCsvTexts();
    // "Импорт монтажного листа…": an editor's cut (EDL, OTIO, FCP7 XML or MLT)
    // taken back as new durations and frame orders, after a question that
    // says what changes; one edit on the undo stack for all the scenes.
    void importCut();

    // The one grid change of a CSV import: its planned cells set, recorded
    // as a grid edit.
    void applyCsvTexts(const CsvFrameTexts::Plan &plan);

Q_SIGNALS:
    // Before the work: the frame editor and the grid menu close.
    void panelsMustClose();
    // A screenplay import ended, however, and its ending was shown.
    void screenplayImportFinished();

private:
    void endScreenplayImport();

    Context m_context;
    BackgroundWork *m_work = nullptr;
    WorkProgressDialog *m_progress = nullptr;
    // The project file the running import makes; set by the worker, read
    // after it ended.
    std::shared_ptr<ScreenplayProject::Made> m_made;
};
