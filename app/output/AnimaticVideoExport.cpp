#include "output/AnimaticVideoExport.h"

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

namespace {

// The progress bar over the video frames; the event loop kept running so
// that Esc and a click on the message panel are seen.
class WindowProgress : public ExportProgress
{
public:
    WindowProgress(QProgressBar &bar, RunState &state) : m_bar(bar), m_state(state) {}

    void written(qint64 count, qint64 total) override
    {
        // The bar counts in per mille: its range is an int, a film's frames need not be.
        const int value = total > 0 ? int(count * 1000 / total) : 0;
        if (value != m_bar.value())
            m_bar.setValue(value);
    }
    void idle() override { QCoreApplication::processEvents(); }
    bool stopRequested() override
    {
        QCoreApplication::processEvents();
        return m_state.CancelRequested;
    }

private:
    QProgressBar &m_bar;
    RunState &m_state;
};

} // namespace

AnimaticVideoExport::AnimaticVideoExport(Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
    showScope = [](TFormExportPages &dialog) { dialog.exec(); };
}

void AnimaticVideoExport::MenuItemVideoExportClick()
{
    m_context.closePanels();
    if (m_context.tree.nodeCount() < 3)
        return;
    bool begun = false;
    QString finalCaption;
    runGuarded(m_context.dialogs, QStringLiteral("Во время экспорта аниматика в видео был сбой: "), [&] {
        TFormExportPages &scope = m_context.output.FormExportPages();
        scope.setWindowTitle(QStringLiteral("Установки для экспорта аниматика в видео"));
        showScope(scope);
        const QString path = m_context.files.chooseSaveFile(
            QStringLiteral("Экспорт аниматика в видео"), QStringLiteral("*.mp4 (*.mp4)"), QStringLiteral("mp4"),
            m_context.state.ProjectFolderPath + m_context.state.ProjectName + QStringLiteral(".mp4"));
        if (path.isEmpty())
            return;
        m_context.output.BeginWorkMessage(QStringLiteral(
            "Экспорт аниматика в видео,\rможет занимать много времени.\rЕсли потребуется прервать, нажмите ESC"));
        begun = true;
        const QVector<ExportScene> scenes =
            collectExportScenes(m_context.tree, ExportScope(scope.scopeIndex()),
                                ProjectLayout::framesFolder(m_context.state.ProjectFolderPath), m_context.dialogs);
        const Settings &s = m_context.settings;
        VideoRequest request;
        request.projectFolder = m_context.state.ProjectFolderPath;
        request.path = path;
        request.style.baseFont = QApplication::font();
        request.style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
        request.style.framesPerSecond = std::max(1, s.framesPerSecond);
        m_context.progress.setRange(0, 1000);
        m_context.progress.setValue(0);
        m_context.progress.show();
        m_context.state.CancelRequested = false;
        WindowProgress progress(m_context.progress, m_context.state);
        const ExportOutcome outcome = exportVideo(ScenePlan::read(scenes), request, progress);
        switch (outcome.status) {
        case ExportOutcome::Status::Stopped:
            m_context.dialogs.showMessage(QStringLiteral("Экспорт - остановлен."));
            return;
        case ExportOutcome::Status::Failed:
            throw Failure(outcome.failure);
        case ExportOutcome::Status::Done:
            break;
        }
        finalCaption = QStringLiteral("Закончил экспорт аниматика в видео.");
        if (!outcome.problems.isEmpty())
            m_context.dialogs.showMessage(QStringLiteral("Не всё удалось вывести как есть:\r")
                                          + outcome.problems.mid(0, 15).join(u'\r'));
    });
    if (begun)
        m_context.output.EndWorkMessage();
    // After the scene is reopened, which sets its own caption.
    if (!finalCaption.isEmpty())
        m_context.window.setWindowTitle(finalCaption);
}
