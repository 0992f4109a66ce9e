// Working copies left by a crash: finding them when a project is opened and
// the question whether to bring them back.

#include "document/DocumentLife.h"
#include "base/ProjectLayout.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include "base/Dialogs.h"
#include "document/RunState.h"

#include <QFileInfo>
#include <QUndoStack>

namespace {
QString folderOf(const QString &file)
{
    return QFileInfo(file).path() + QLatin1Char('/');
}
} // namespace

bool DocumentLife::hasWorkingCopies()
{
    const QString opened = m_state.fileToOpen();
    if (opened.isEmpty())
        return false;
    const QString folder = folderOf(opened);
    // Only this project's own working copy can stand in for its file; a
    // copy of another project in the same folder would open nothing.
    m_state.projectWorkingCopyChecked(QFileInfo::exists(ProjectLayout::workingCopyOf(opened)));
    return WorkingCopies::anyIn(folder) || WorkingCopies::anyIn(ProjectLayout::framesFolder(folder));
}

bool DocumentLife::askRecovery()
{
    const Recovery result = askRecoveryWork();
    return result == Recovery::Recovered || result == Recovery::Discarded;
}

DocumentLife::Recovery DocumentLife::askRecoveryWork()
{
    m_state.recoveryQuestionAsked();
    const Answer answer = m_dialogs.ask(
        tr("Вопрос"),
        tr("Найдены ранее несохранённые файлы. \rЕсли после восстановления сохранить, то восстановятся окончательно\rЕсли после восстановления выйти без сохранения, то уничтожатся\rВосстановить найденные файлы?"),
        false);
    const QString opened = m_state.fileToOpen();

    if (answer == Answer::Yes) {
        if (m_state.projectWorkingCopyFound()) {
            // The tree comes from the working copy; the project keeps its name.
            m_state.recoveringFromWorkingCopyOf(opened);
            openProject(false);
        } else {
            openProject(true);
        }
        // What was recovered is not in the real files, yet no edit of this
        // run made it: the project is unsaved with nothing to take back.
        m_undo->resetClean();
        return Recovery::Recovered;
    }
    if (answer == Answer::No) {
        const bool deleted = deleteWorkingCopiesIn(folderOf(opened), QStringLiteral("frames"));
        openProject(true);
        return deleted ? Recovery::Discarded : Recovery::DeleteFailed;
    }
    // Closed without an answer: the opening is abandoned rather than left
    // half done with another project's tree under this project's name.
    return Recovery::Abandoned;
}
