/*
 * Runs the edit-list export. It checks the project, shows the scope dialog and asks for a target
 * file, then builds a TimelineRequest from the settings and the project. It reads the scenes on
 * the window's thread and hands exportTimeline to OutputCommands::runExport, whose ending lists
 * the read problems with the outcome.
 */
#include "output/TimelineExportMenu.h"

#include "document/ProjectSession.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "output/OutputCommands.h"
#include "widgets/TFormExportPages.h"
#include "settings/Settings.h"
#include "timeline/TimelineExport.h"
#include "timeline/TimelineScenes.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>

TimelineExportMenu::TimelineExportMenu(Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
}

void TimelineExportMenu::exportEditList()
{
    Q_EMIT panelsMustClose();
    OutputCommands &output = m_context.output;
    // With fewer than three tree nodes, or a print or export already running, the command ends and
    // nothing is shown.
    if (m_context.session.tree().nodeCount() < 3 || output.isWorking())
        return;
    const QString errorPrefix = tr("Во время экспорта монтажного листа был сбой: ");
    // A Failure thrown in this block, such as the unknown extension below, goes to runGuarded with
    // errorPrefix.
    runGuarded(m_context.dialogs, errorPrefix, [&] {
        TFormExportPages &scope = output.FormExportPages();
        scope.setWindowTitle(tr("Установки для экспорта монтажного листа"));
        // The scope chosen here is read back through scopeIndex() when the scenes are read.
        output.showScope(scope);
        const QString project = m_context.session.state().projectFile();
        const QString list = m_context.files.chooseSaveFile(
            tr("Экспорт монтажного листа"),
            QStringLiteral(
                "CMX 3600 EDL (*.edl);;OpenTimelineIO (*.otio);;Final Cut Pro 7 XML (*.xml);;MLT XML (*.mlt)"),
            QStringLiteral("edl"), QFileInfo(project).completeBaseName() + QStringLiteral(".edl"));
        if (list.isEmpty())
            return;
        TimelineRequest request;
        // The format comes from the file's extension; any other extension throws before anything
        // runs.
        if (!timelineFormatOfFile(list, request.format))
            throw Failure(tr("Монтажный лист пишется в файл .edl, .otio, .xml или .mlt"));
        const Settings &s = m_context.settings;
        request.projectFolder = m_context.session.state().projectFolder();
        request.out = list;
        request.mediaFolder = defaultMediaFolder(list);
        request.style.baseFont = QApplication::font();
        // Out-of-range settings are clamped: a rate of 0 becomes 1, and 250 becomes 100.
        request.style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
        request.style.framesPerSecond = std::clamp(s.framesPerSecond, 1, 100);
        // With no work title, the project's base name is used: "film.v2.proj" gives "film.v2".
        request.name = m_context.session.tree().workInfo().title.isEmpty() ? QFileInfo(project).completeBaseName()
                                                                  : m_context.session.tree().workInfo().title;
        const TimelineScenes scenes =
            readTimelineScenes(m_context.session.tree(), ExportScope(scope.scopeIndex()),
                               ProjectLayout::framesFolder(m_context.session.state().projectFolder()), m_context.dialogs);
        // The problems are copied into the ending, because it runs after this block has returned.
        const QStringList readProblems = scenes.problems;
        OutputCommands::Ending ending{errorPrefix, [&output, readProblems](const ExportOutcome &outcome) {
                                          return output.concludeExport(outcome, readProblems,
                                                                       tr("Закончил экспорт монтажного листа."));
                                      }};
        output.runExport(
            tr("Экспорт монтажного листа,\rможет занимать много времени.\rЕсли потребуется прервать, нажмите ESC"),
            [timelineScenes = scenes.scenes, request](ExportProgress &progress) {
                return exportTimeline(timelineScenes, request, progress);
            },
            std::move(ending));
    });
}
