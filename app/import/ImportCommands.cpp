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
#include "base/Failure.h"
#include "base/Guard.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "settings/Settings.h"
#include "timeline/CutImport.h"
#include "timeline/TimelineScenes.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <algorithm>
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

namespace {

// What a cut changes, in a few lines for the question before it is applied.
QString cutSummary(const CutPlan &plan)
{
    qsizetype retimed = 0;
    qsizetype reordered = 0;
    for (const SceneCut &cut : plan.scenes) {
        retimed += cut.retimes.size();
        reordered += cut.reordered() ? 1 : 0;
    }
    QString text = QStringLiteral("Кадров в монтаже: %1.\rСцен изменится: %2.\rНовая длительность у кадров: %3.\r"
                                  "Новый порядок кадров в сценах: %4.")
                       .arg(plan.matched)
                       .arg(plan.scenes.size())
                       .arg(retimed)
                       .arg(reordered);
    if (!plan.dropped.isEmpty())
        text += QStringLiteral("\rКадров нет в монтаже (остаются на своих местах): %1.").arg(plan.dropped.size());
    if (!plan.unmatched.isEmpty())
        text += QStringLiteral("\rКлипов без кадра в раскадровке (пропущены): %1.").arg(plan.unmatched.size());
    return text;
}

} // namespace

void ImportCommands::importCut()
{
    const QString failurePrefix = QStringLiteral("Импорт монтажного листа, сбой: \r");
    QVector<DocumentLife::SceneCells> changes;
    runGuarded(m_context.dialogs, failurePrefix, [&] {
        if (m_context.closePanels)
            m_context.closePanels();
        DocumentLife &life = m_context.life;
        if (!life.projectOpen()) {
            m_context.dialogs.showMessage(QStringLiteral("Откройте проект, в который нужно принять монтаж"));
            return;
        }
        const QString list = m_context.files.chooseOpenFile(
            QStringLiteral("Импорт монтажного листа"),
            QStringLiteral("Монтажные листы (*.edl *.otio *.xml *.mlt);;*.* (*)"), QString());
        if (list.isEmpty())
            return;
        // The open grid's edits reach its working copy first: the cut is
        // matched against the scenes as the user sees them.
        life.settleEdits();
        const int fps = std::clamp(m_context.settings.framesPerSecond, 1, 100);
        const QVector<CutClip> clips = readCutList(list, fps);
        const QVector<TimelineScene> scenes =
            readAllTimelineScenes(m_context.tree, m_context.state.FramesFolderPath, SceneVersion::AsEdited);
        CutPlan plan;
        try {
            plan = planCut(clips, scenes, fps, QLocale::system().decimalPoint().at(0));
        } catch (const Failure &failure) {
            throw Failure(QStringLiteral("%1, %2").arg(QDir::toNativeSeparators(list), failure.text()));
        }
        if (plan.changesNothing()) {
            m_context.dialogs.showMessage(QStringLiteral("Монтаж не меняет раскадровку:\r") + cutSummary(plan));
            return;
        }
        if (m_context.dialogs.ask(QStringLiteral("Импорт монтажного листа"),
                                  cutSummary(plan) + QStringLiteral("\rПринять монтаж?"), false) != Answer::Yes)
            return;
        for (const SceneCut &cut : plan.scenes) {
            const auto scene = std::find_if(scenes.cbegin(), scenes.cend(),
                                            [&](const TimelineScene &s) { return s.scene.path == cut.path; });
            SceneGrid grid;
            grid.setCells(scene->frames);
            const QVector<QString> before = grid.cells();
            applyCut(cut, grid);
            changes.append({cut.path, before, grid.cells()});
        }
    });
    // Outside the guard above: the edit reports its own failures.
    if (!changes.isEmpty())
        m_context.life.editScenes(QStringLiteral("импорт монтажного листа"), changes);
}
