#pragma once

#include <QObject>
#include <QString>

class Dialogs;
class ProjectSession;
class QWidget;
class ScriptBuilder;
class ScriptView;

// What the script view works with: the open project and the main window's
// services.
struct ScriptNavigatorContext
{
    ProjectSession &session;
    Dialogs &dialogs;
    QWidget &mainWindow;  // its caption
    QWidget &sceneWindow; // the scene tree window's caption
};

// The script tab's behaviour: it rebuilds the script after a project is
// opened and after every save, keeping the view where the user was (while
// the tab is hidden, not until it is shown); scrolls
// to the anchors the document life asks for; turns a click on a heading or a
// frame into the tree's selection, the chosen frame and both captions;
// and on the switch to "Сценарий" brings the frame chosen last into view.
class ScriptNavigator : public QObject
{
    Q_OBJECT
public:
    ScriptNavigator(ScriptNavigatorContext context, ScriptView &view, QObject *parent = nullptr);
    ~ScriptNavigator() override;

    // Builds the script anew from the tree and the scene files, at once when
    // the view is shown, else when it next is; a failure is shown after
    // `failurePrefix` and leaves the shown script alone.
    void rebuild(const QString &failurePrefix);
    bool isBuilding() const;

    // `followClickedFrame`: the id under the click (empty when none).
    void followClickedFrame(const QString &id);
    // `followAnchorLink`: an anchor link was followed.
    void followAnchorLink();
    // The switch to "Сценарий": the selected node's chosen frame
    // comes into view (frame 0 and no frame leave the view alone).
    void showSelectedFrame();

Q_SIGNALS:
    // A rebuilt script is shown (or its build failed and was reported).
    void rebuilt();

private:
    void goToAnchor(const QString &anchor);
    void startBuild();
    void partReady();
    void buildFinished();

    ScriptNavigatorContext m_c;
    ScriptView &m_view;
    ScriptBuilder *m_builder = nullptr;
    QString m_failurePrefix;
    bool m_stale = false; // asked for while hidden
    QString m_anchorDuringBuild; // asked for while building: wanted in the new script too
};
