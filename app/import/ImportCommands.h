#pragma once

#include <QObject>
#include <functional>

class Dialogs;
class DocumentLife;
class FileDialogs;
class QWidget;
class SceneGrid;
namespace CsvFrameTexts {
struct Plan;
}

// The file menu's ways of bringing work in: a new project from a screenplay
// ("Новый проект из сценария…") and frame texts from a spreadsheet into the
// open scene ("Импорт текстов из CSV…", with a preview before anything
// changes). Files are chosen and messages shown through the interfaces the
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
        std::function<void()> closePanels;
    };

    explicit ImportCommands(Context context, QObject *parent = nullptr);

    void newProjectFromScreenplay();
    void importCsvTexts();

    // The one grid change of a CSV import: its planned cells set, recorded
    // as a grid edit.
    void applyCsvTexts(const CsvFrameTexts::Plan &plan);

private:
    Context m_context;
};
