/*
 * Builds the animatic video export on top of OutputCommands. It closes the panels, shows the
 * shared scope window, asks for an .mp4 path, collects the scope's scenes and fills a VideoRequest
 * from the settings. runExport then shows the work message and runs exportVideo as the run's work.
 * The Ending reports the outcome and gives the done caption.
 */
#include "output/AnimaticVideoExport.h"

#include "document/ProjectSession.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/OutputCommands.h"
#include "output/ScenePlan.h"
#include "widgets/TFormExportPages.h"
#include "settings/Settings.h"
#include "video/VideoExport.h"

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>

AnimaticVideoExport::AnimaticVideoExport(Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
    // The default runs the scope window modally.
    showScope = [](TFormExportPages &dialog) { dialog.exec(); };
}

void AnimaticVideoExport::exportAnimaticVideo()
{
    Q_EMIT panelsMustClose();
    OutputCommands &output = m_context.output;
    // With fewer than three tree nodes, or a run already working, the command does nothing.
    if (m_context.session.tree().nodeCount() < 3 || output.isWorking())
        return;
    const QString errorPrefix = tr("Во время экспорта аниматика в видео был сбой: ");
    runGuarded(m_context.dialogs, errorPrefix, [&] {
        TFormExportPages &scope = output.FormExportPages();
        scope.setWindowTitle(tr("Установки для экспорта аниматика в видео"));
        showScope(scope);
        // The proposed file is the project's name with .mp4, under the project folder.
        const QString path = m_context.files.chooseSaveFile(
            tr("Экспорт аниматика в видео"), QStringLiteral("*.mp4 (*.mp4)"), QStringLiteral("mp4"),
            m_context.session.state().projectFolder() + m_context.session.state().projectName() + QStringLiteral(".mp4"));
        // A cancelled save dialog ends the command before any work message.
        if (path.isEmpty())
            return;
        const QVector<ExportScene> scenes =
            collectExportScenes(m_context.session.tree(), ExportScope(scope.scopeIndex()),
                                ProjectLayout::framesFolder(m_context.session.state().projectFolder()), m_context.dialogs);
        const Settings &s = m_context.settings;
        VideoRequest request;
        request.projectFolder = m_context.session.state().projectFolder();
        request.path = path;
        request.style.baseFont = QApplication::font();
        // The font size is pulled into the allowed range and the frame rate is kept at least 1,
        // the same rules styleOf applies to prints.
        request.style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
        request.style.framesPerSecond = std::max(1, s.framesPerSecond);
        // Failures thrown while concluding are shown after the same prefix. concludeExport gets no
        // earlier problems.
        OutputCommands::Ending ending{errorPrefix, [&output](const ExportOutcome &outcome) {
                                          return output.concludeExport(outcome, {},
                                                                       tr("Закончил экспорт аниматика в видео."));
                                      }};
        output.runExport(
            tr("Экспорт аниматика в видео,\rможет занимать много времени.\rЕсли потребуется прервать, нажмите ESC"),
            [scenes, request](ExportProgress &progress) {
                return exportVideo(ScenePlan::read(scenes), request, progress);
            },
            std::move(ending));
    });
}
