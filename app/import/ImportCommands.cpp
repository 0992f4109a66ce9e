#include "import/ImportCommands.h"

#include "import/CsvPreviewDialog.h"

#include "document/DocumentLife.h"
#include "import/CsvFrameTexts.h"
#include "import/CsvTable.h"
#include "import/FountainReader.h"
#include "import/ScreenplayProject.h"
#include "model/SceneGrid.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"

#include <QDateTime>
#include <QFileInfo>

ImportCommands::ImportCommands(Context context, QObject *parent) : QObject(parent), m_context(std::move(context)) {}

void ImportCommands::newProjectFromScreenplay()
{
    runGuarded(m_context.dialogs, QStringLiteral("Новый проект из сценария, сбой: \r"), [&] {
        if (m_context.closePanels)
            m_context.closePanels();
        DocumentLife &life = m_context.life;
        if (life.hasUnsavedChanges() && !life.askSaveChanges())
            return;
        const QString script = m_context.files.chooseOpenFile(
            QStringLiteral("Новый проект из сценария"),
            QStringLiteral("Сценарий Fountain (*.fountain *.spmd *.txt);;*.* (*)"), QString());
        if (script.isEmpty())
            return;
        // The project is named like its file and lies in a folder of that
        // name, as a new project does.
        const QString chosen = m_context.files.chooseSaveFile(QStringLiteral("Введите название проекта"),
                                                              QStringLiteral("*.rka (*.rka)"), QStringLiteral("rka"),
                                                              QFileInfo(script).completeBaseName());
        if (chosen.isEmpty())
            return;
        const QFileInfo projectFile(chosen);
        const QString folder = projectFile.absolutePath() + u'/' + projectFile.completeBaseName();
        const QDateTime now = QDateTime::currentDateTime();
        const Screenplay play = FountainReader::readFile(script, now.date());
        const ScreenplayProject::Made made = ScreenplayProject::write(play, folder, now);
        life.openRecentFile(made.projectFile);
        m_context.dialogs.showMessage(made.summary());
    });
}

void ImportCommands::importCsvTexts()
{
    runGuarded(m_context.dialogs, QStringLiteral("Импорт текстов из CSV, сбой: \r"), [&] {
        if (m_context.closePanels)
            m_context.closePanels();
        if (!m_context.life.projectOpen() || !m_context.life.gridEditable()) {
            m_context.dialogs.showMessage(QStringLiteral("Откройте сцену, в которую нужно загрузить тексты кадров"));
            return;
        }
        const QString path = m_context.files.chooseOpenFile(QStringLiteral("Импорт текстов из CSV"),
                                                            QStringLiteral("*.csv (*.csv);;*.* (*)"), QString());
        if (path.isEmpty())
            return;
        const CsvFrameTexts::Plan plan = CsvFrameTexts::plan(CsvTable::readFile(path), m_context.grid, path);
        if (plan.isEmpty()) {
            m_context.dialogs.showMessage(path + QStringLiteral(": тексты и длительности кадров уже такие"));
            return;
        }
        CsvPreviewDialog preview(plan, &m_context.window);
        if (preview.exec() == QDialog::Accepted)
            applyCsvTexts(plan);
    });
}

void ImportCommands::applyCsvTexts(const CsvFrameTexts::Plan &plan)
{
    CsvFrameTexts::apply(plan, m_context.grid);
    m_context.life.noteGridEdited(QStringLiteral("тексты из CSV"));
}
