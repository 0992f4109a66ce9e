#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Dialogs;
class MessagePanel;
class ProjectTree;
class QMainWindow;
class QMenu;
class QPrinter;
class QProgressBar;
class QWidget;
class TFormExportPages;
struct ExportOutcome;
struct RunState;
struct Settings;

// The main window's output commands of "Файл": page margins, printing and
// the page and frame sequence exports. The window only wires its menu here;
// the composing and writing happen in the core's output layer.
class OutputCommands : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        QMainWindow &window;
        RunState &state;
        ProjectTree &tree;
        Dialogs &dialogs;
        Settings &settings;
        QWidget &grid;            // `StringGrid1`: disabled and covered while a run lasts
        QProgressBar &progress;   // `ProgressBar1`
        MessagePanel &panel;      // `PanelMessage`
        QList<QMenu *> menus;     // "Файл", "Информация", "Раскадровка"
        std::function<void()> closePanels;
        std::function<void()> reopenScene; // the scene tree window's TreeView1Click
        std::function<void()> formResize;
    };

    OutputCommands(Context context, QObject *parent = nullptr);
    ~OutputCommands() override;

    TFormExportPages &FormExportPages() const { return *m_scope; }

    // Dialog steps, replaceable by tests. Each returns false when the user
    // cancelled. By default the real dialogs are shown.
    std::function<void(TFormExportPages &)> showScope;
    std::function<QString()> chooseFolder;
    std::function<bool(QPrinter &)> choosePrinter;
    std::function<bool(QPrinter &)> setUpPage;

    void MenuItemPrintPageSetupClick();
    void actPrintPagesExecute();
    void MenuItemPageExportClick();
    void MenuItemFrameExportClick();

    void BeginWorkMessage(const QString &text);
    void EndWorkMessage();

    enum class PrinterState { NotFound, Ready, Printing, Stopped, Other };
    static QString PrinterStateText(PrinterState state);

    QPrinter &printer();

private:
    enum class Sequence { Pages, Frames };
    void exportSequence(Sequence kind);
    void reportProblems(const ExportOutcome &outcome);

    Context m_context;
    TFormExportPages *m_scope = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_lastFolder;
};
