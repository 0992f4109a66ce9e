#include "output/TimelineExportMenu.h"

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

namespace {

class BarProgress : public ExportProgress
{
public:
    BarProgress(QProgressBar &bar, RunState &state) : m_bar(bar), m_state(state) {}
    void sceneStarted(const ExportScene &, int steps) override
    {
        m_bar.setRange(0, std::max(0, steps - 1));
        m_bar.setValue(0);
        m_bar.show();
        m_state.CancelRequested = false;
    }
    void stepDone(int step) override { m_bar.setValue(step - 1); }
    void idle() override { QCoreApplication::processEvents(); }
    bool stopRequested() override { return m_state.CancelRequested; }

private:
    QProgressBar &m_bar;
    RunState &m_state;
};

} // namespace

TimelineExportMenu::TimelineExportMenu(Context context, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
}

void TimelineExportMenu::MenuItemTimelineExportClick()
{
    m_context.closePanels();
    if (m_context.tree.nodeCount() < 3)
        return;
    OutputCommands &output = m_context.output;
    bool begun = false;
    QString finalCaption;
    runGuarded(m_context.dialogs, QStringLiteral("Во время экспорта монтажного листа был сбой: "), [&] {
        TFormExportPages &scope = output.FormExportPages();
        scope.setWindowTitle(QStringLiteral("Установки для экспорта монтажного листа"));
        output.showScope(scope);
        const QString project = m_context.state.ProjectFilePath;
        const QString list = m_context.files.chooseSaveFile(
            QStringLiteral("Экспорт монтажного листа"),
            QStringLiteral("CMX 3600 EDL (*.edl);;OpenTimelineIO (*.otio);;Final Cut Pro 7 XML (*.xml);;MLT XML (*.mlt)"),
            QStringLiteral("edl"), QFileInfo(project).completeBaseName() + QStringLiteral(".edl"));
        if (list.isEmpty())
            return;
        TimelineRequest request;
        if (!timelineFormatOfFile(list, request.format))
            throw Failure(QStringLiteral("Монтажный лист пишется в файл .edl, .otio, .xml или .mlt"));
        output.BeginWorkMessage(QStringLiteral("Экспорт монтажного листа,\rможет занимать много времени.\rЕсли "
                                               "потребуется прервать, нажмите ESC"));
        begun = true;
        const Settings &s = m_context.settings;
        request.projectFolder = m_context.state.ProjectFolderPath;
        request.out = list;
        request.mediaFolder = defaultMediaFolder(list);
        request.style.baseFont = QApplication::font();
        request.style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
        request.style.framesPerSecond = std::clamp(s.framesPerSecond, 1, 100);
        request.name = m_context.tree.workInfo().title.isEmpty() ? QFileInfo(project).completeBaseName()
                                                                  : m_context.tree.workInfo().title;
        const TimelineScenes scenes =
            readTimelineScenes(m_context.tree, ExportScope(scope.scopeIndex()),
                               ProjectLayout::framesFolder(m_context.state.ProjectFolderPath), m_context.dialogs);
        BarProgress progress(m_context.progress, m_context.state);
        ExportOutcome outcome = exportTimeline(scenes.scenes, request, progress);
        switch (outcome.status) {
        case ExportOutcome::Status::Stopped:
            m_context.dialogs.showMessage(QStringLiteral("Экспорт - остановлен."));
            return;
        case ExportOutcome::Status::Failed:
            throw Failure(outcome.failure);
        case ExportOutcome::Status::Done:
            break;
        }
        finalCaption = QStringLiteral("Закончил экспорт монтажного листа.");
        const QStringList problems = scenes.problems + outcome.problems;
        if (!problems.isEmpty())
            m_context.dialogs.showMessage(QStringLiteral("Не всё удалось вывести как есть:\r")
                                          + problems.mid(0, 15).join(u'\r'));
    });
    if (begun)
        output.EndWorkMessage();
    if (!finalCaption.isEmpty())
        m_context.window.setWindowTitle(finalCaption);
}
