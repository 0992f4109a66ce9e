#pragma once

#include <QObject>
#include <functional>

class Dialogs;
class DocumentLife;
class FileDialogs;
class ProjectTree;
struct RunState;
struct Settings;
class QWidget;
class SceneGrid;
namespace CsvFrameTexts {
struct Plan;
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
        SceneGrid &grid;
        DocumentLife &life;
        Dialogs &dialogs;
        FileDialogs &files;
        QWidget &window;
        ProjectTree &tree;
        const RunState &state;
        const Settings &settings;
        std::function<void()> closePanels;
    };

    explicit ImportCommands(Context context, QObject *parent = nullptr);

    void newProjectFromScreenplay();
    void importCsvTexts();
    // "Импорт монтажного листа…": an editor's cut (EDL, OTIO, FCP7 XML or MLT)
    // taken back as new durations and frame orders, after a question that
    // says what changes; one edit on the undo stack for all the scenes.
    void importCut();

    // The one grid change of a CSV import: its planned cells set, recorded
    // as a grid edit.
    void applyCsvTexts(const CsvFrameTexts::Plan &plan);

private:
    Context m_context;
};
