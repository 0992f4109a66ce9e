/*
 * Runs the file menu's three imports on the window thread, each inside runGuarded so that a thrown
 * Failure is shown after its own prefix. The screenplay import is split in two.
 * newProjectFromScreenplay asks for the files, opens a progress window and starts a BackgroundWork
 * job that reads the script and writes the project. When the work's finished signal arrives,
 * endScreenplayImport takes the result from the shared Made in m_made, closes the progress and
 * opens the new project. The CSV import plans, previews and applies; the cut import plans, asks,
 * and hands all changed scenes to one editScenes call.
 */
#include "import/ImportCommands.h"

#include "document/ProjectSession.h"

#include "import/CsvPreviewDialog.h"
#include "widgets/BackgroundWork.h"
#include "widgets/WorkProgressDialog.h"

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

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {

QString screenplayFailurePrefix()
{
    // The same prefix is used when the import starts and when it ends, so a failure reads alike on
    // either side of the worker.
    return QCoreApplication::translate("ImportCommands", "Новый проект из сценария, сбой: \r");
}

} // namespace

ImportCommands::ImportCommands(Context context, QObject *parent) : QObject(parent), m_context(std::move(context))
{
    m_work = new BackgroundWork(this);
    // Connected once, here: the end of every screenplay run comes through endScreenplayImport.
    connect(m_work, &BackgroundWork::finished, this, &ImportCommands::endScreenplayImport);
}

bool ImportCommands::isWorking() const
{
    return m_work->isRunning();
}

void ImportCommands::stopWork()
{
    m_work->stopAndWait();
}

void ImportCommands::newProjectFromScreenplay()
{
    runGuarded(m_context.dialogs, screenplayFailurePrefix(), [&] {
        // A second request while a run is going is dropped without a message.
        if (isWorking())
            return;
        Q_EMIT panelsMustClose();
        DocumentLife &life = m_context.session.life();
        // A false answer ends the command before any file is chosen.
        if (!life.leaveProject())
            return;
        const QString script = m_context.files.chooseOpenFile(
            tr("Новый проект из сценария"), tr("Сценарий Fountain (*.fountain *.spmd *.txt);;*.* (*)"), QString());
        if (script.isEmpty())
            return;
        // The project is named like its file and lies in a folder of that
        // name, as a new project does.
        const QString chosen =
            m_context.files.chooseSaveFile(tr("Введите название проекта"), QStringLiteral("*.rka (*.rka)"),
                                           QStringLiteral("rka"), QFileInfo(script).completeBaseName());
        if (chosen.isEmpty())
            return;
        const QFileInfo projectFile(chosen);
        // The folder sits beside the chosen file and carries its base name: "/home/u/Film.rka"
        // gives the folder "/home/u/Film".
        const QString folder = projectFile.absolutePath() + u'/' + projectFile.completeBaseName();
        // Taken once on the window thread, so the reader's date and the writer's timestamp are the
        // same moment.
        const QDateTime now = QDateTime::currentDateTime();
        auto made = std::make_shared<ScreenplayProject::Made>();
        // Shared between the worker lambda, which fills it, and m_made, which endScreenplayImport
        // reads after the work has finished.
        m_made = made;
        m_progress = new WorkProgressDialog(
            tr("Новый проект из сценария"),
            tr("Проект из сценария записывается в папку %1").arg(QDir::toNativeSeparators(folder)), &m_context.window);
        m_progress->follow(*m_work);
        m_progress->show();
        // Reading and writing both off the window thread: the folder is
        // built hidden and renamed into place at its end.
        m_work->start([made, script, folder, now](BackgroundWork &run) {
            const Screenplay play = FountainReader::readFile(script, now.date());
            *made = ScreenplayProject::write(play, folder, now, &run.stopToken(),
                                             [&run](int done, int total) { run.report(done, total); });
        });
    });
}

void ImportCommands::endScreenplayImport()
{
    // Moved out, so m_made is empty again before any later import starts.
    const std::shared_ptr<ScreenplayProject::Made> made = std::move(m_made);
    if (m_progress) {
        // The progress closes before any failure or summary message appears over it.
        m_progress->finish();
        m_progress = nullptr;
    }
    runGuarded(m_context.dialogs, screenplayFailurePrefix(), [&] {
        // A worker failure is rethrown here so that runGuarded shows it with the screenplay
        // prefix.
        if (m_work->failed())
            throw Failure(m_work->failure());
        // A stop that came after the folder was complete leaves it complete.
        if (!made || made->projectFile.isEmpty())
            return;
        m_context.session.life().openRecentFile(made->projectFile);
        m_context.dialogs.showMessage(made->summary());
    });
    // Outside the guard, so it is emitted after success, failure and stop alike.
    Q_EMIT screenplayImportFinished();
}

void ImportCommands::importCsvTexts()
{
    runGuarded(m_context.dialogs, tr("Импорт текстов из CSV, сбой: \r"), [&] {
        Q_EMIT panelsMustClose();
        // Both an open project and an editable grid are required, since the texts go into the open
        // scene's grid.
        if (!m_context.session.life().projectOpen() || !m_context.session.life().gridEditable()) {
            m_context.dialogs.showMessage(tr("Откройте сцену, в которую нужно загрузить тексты кадров"));
            return;
        }
        const QString path = m_context.files.chooseOpenFile(tr("Импорт текстов из CSV"),
                                                            QStringLiteral("*.csv (*.csv);;*.* (*)"), QString());
        if (path.isEmpty())
            return;
        // The plan compares the table's rows with the current grid; nothing is changed yet.
        const CsvFrameTexts::Plan plan = CsvFrameTexts::plan(CsvTable::readFile(path), m_context.session.grid(), path);
        // An empty plan means every text and duration already matches, so no preview is shown.
        if (plan.isEmpty()) {
            m_context.dialogs.showMessage(tr("%1: тексты и длительности кадров уже такие").arg(path));
            return;
        }
        CsvPreviewDialog preview(plan, &m_context.window);
        // Any result other than Accepted leaves the grid untouched.
        if (preview.exec() == QDialog::Accepted)
            applyCsvTexts(plan);
    });
}

void ImportCommands::applyCsvTexts(const CsvFrameTexts::Plan &plan)
{
    CsvFrameTexts::apply(plan, m_context.session.grid());
    // Recorded as one grid edit under the given name after the cells are set.
    m_context.session.life().noteGridEdited(tr("тексты из CSV"));
}

namespace {

// What a cut changes, in a few lines for the question before it is applied.
QString cutSummary(const CutPlan &plan)
{
    // Retimes are summed over all scenes, while reorders count scenes: two scenes with 3 and 2
    // retimes, one of them reordered, give 5 and 1.
    qsizetype retimed = 0;
    qsizetype reordered = 0;
    for (const SceneCut &cut : plan.scenes) {
        retimed += cut.retimes.size();
        reordered += cut.reordered() ? 1 : 0;
    }
    QString text = QCoreApplication::translate("ImportCommands",
                                               "Кадров в монтаже: %1.\rСцен изменится: %2.\rНовая длительность у кадров: %3.\rНовый порядок кадров в сценах: %4.")
                       .arg(plan.matched)
                       .arg(plan.scenes.size())
                       .arg(retimed)
                       .arg(reordered);
    // The dropped and unmatched lines are added only when there is something to report.
    if (!plan.dropped.isEmpty())
        text += QCoreApplication::translate("ImportCommands", "\rКадров нет в монтаже (остаются на своих местах): %1.")
                    .arg(plan.dropped.size());
    if (!plan.unmatched.isEmpty())
        text += QCoreApplication::translate("ImportCommands", "\rКлипов без кадра в раскадровке (пропущены): %1.")
                    .arg(plan.unmatched.size());
    return text;
}

} // namespace

void ImportCommands::importCut()
{
    const QString failurePrefix = tr("Импорт монтажного листа, сбой: \r");
    // Declared outside the guard: it is filled inside and applied after the guard returns.
    QVector<DocumentLife::SceneCells> changes;
    runGuarded(m_context.dialogs, failurePrefix, [&] {
        Q_EMIT panelsMustClose();
        DocumentLife &life = m_context.session.life();
        if (!life.projectOpen()) {
            m_context.dialogs.showMessage(tr("Откройте проект, в который нужно принять монтаж"));
            return;
        }
        const QString list = m_context.files.chooseOpenFile(
            tr("Импорт монтажного листа"), tr("Монтажные листы (*.edl *.otio *.xml *.mlt);;*.* (*)"), QString());
        if (list.isEmpty())
            return;
        // The open grid's edits reach its working copy first: the cut is
        // matched against the scenes as the user sees them.
        life.settleEdits();
        // Clamped to 1..100 before it reaches the reader and the planner: 0 becomes 1 and 250
        // becomes 100.
        const int fps = std::clamp(m_context.settings.framesPerSecond, 1, 100);
        const QVector<CutClip> clips = readCutList(list, fps);
        const QVector<TimelineScene> scenes =
            readAllTimelineScenes(m_context.session.tree(), m_context.session.state().framesFolder(), SceneVersion::AsEdited);
        CutPlan plan;
        try {
            // The system locale's decimal point is passed in as a single character.
            plan = planCut(clips, scenes, fps, QLocale::system().decimalPoint().at(0));
        } catch (const Failure &failure) {
            // Rethrown with the list's path in native separators, so the message names the file
            // that failed.
            throw Failure(QStringLiteral("%1, %2").arg(QDir::toNativeSeparators(list), failure.text()));
        }
        // A cut that changes nothing gets a plain message with the summary and no question.
        if (plan.changesNothing()) {
            m_context.dialogs.showMessage(tr("Монтаж не меняет раскадровку:\r%1").arg(cutSummary(plan)));
            return;
        }
        // The question defaults to No; any answer other than Yes stops before a single scene
        // changes.
        if (m_context.dialogs.ask(tr("Импорт монтажного листа"), tr("%1\rПринять монтаж?").arg(cutSummary(plan)), false)
            != Answer::Yes)
            return;
        for (const SceneCut &cut : plan.scenes) {
            const auto scene = std::find_if(scenes.cbegin(), scenes.cend(),
                                            [&](const TimelineScene &s) { return s.scene.path == cut.path; });
            // Each scene's frames are loaded into a fresh grid so the cut is applied off the open
            // grid, and the cells before and after are both kept.
            SceneGrid grid;
            grid.setCells(scene->frames);
            const QVector<QString> before = grid.cells();
            applyCut(cut, grid);
            changes.append({cut.path, before, grid.cells()});
        }
    });
    // Outside the guard above: the edit reports its own failures.
    if (!changes.isEmpty())
        m_context.session.life().editScenes(tr("импорт монтажного листа"), changes);
}
