#pragma once

// The main window on a copy of the demo project, offscreen, with scripted
// questions and file choices; shared by the frame editor, grid menu and
// frame swap tests.
#include "FreshSettings.h"
#include "ProjectCopy.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "document/DocumentLife.h"
#include "base/ProjectLayout.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "storyboard/StoryboardGridView.h"
#include "formats/XmlConfig.h"
#include "base/FileDialogs.h"
#include "settings/SettingsLocation.h"
#include "shell/TFormMain.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct EditorWindow
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
    QString project;
    std::unique_ptr<TFormMain> window;
    PlaybackClock *playbackClock = nullptr; // the animatic's clock; empty: the real one

    // Opens the demo project's copy through the command line, as a user's
    // double click on the project file does.
    bool open()
    {
        project = copyExampleProject(dir.filePath(QStringLiteral("work")));
        if (project.isEmpty())
            return false;
        const SettingsLocation location = freshSettingsLocation(dir.filePath(QStringLiteral("local")), dir.path());
        FormMainOptions options;
        options.arguments = {project};
        options.dialogs = &dialogs;
        options.fileDialogs = &files;
        options.playbackClock = playbackClock;
        window = std::make_unique<TFormMain>(location, options);
        window->show();
        return QTest::qWaitForWindowExposed(window.get()) && !window->life().gridFilePath().isEmpty();
    }

    SceneGrid &grid() const { return window->grid(); }
    StoryboardGridView &view() const { return window->gridView(); }

    // The centre of frame `index` on the page shown.
    QPoint cellCentre(int index) const
    {
        const int row = index / SceneGrid::Columns - view().topRow();
        return view().metrics().cellRect(index % SceneGrid::Columns, row).center();
    }

    void click(int index, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(&view(), button, {}, cellCentre(index));
    }

    void doubleClick(int index) const
    {
        click(index);
        QTest::mouseDClick(&view(), Qt::LeftButton, {}, cellCentre(index));
    }

    // A double click as the window system delivers it: press, release,
    // press, release, with the double-click event made by Qt from the
    // second press.
    void systemDoubleClick(int index) const
    {
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, view().mapTo(window.get(), cellCentre(index)));
    }

    void systemClick(int index, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(window->windowHandle(), button, {}, view().mapTo(window.get(), cellCentre(index)));
    }

    QString workingCopyPath() const { return ProjectLayout::workingCopyOf(window->life().gridFilePath()); }

    // The open scene as its working copy on disk holds it.
    QVector<QString> workingCopyCells() const
    {
        SceneGrid onDisk;
        SceneGridFile::load(XmlConfig::load(workingCopyPath()), onDisk);
        return onDisk.cells();
    }

    QString shown() const { return dialogs.messages.join(QLatin1Char('\n')); }
};
