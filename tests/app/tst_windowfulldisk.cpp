// The main window on a full disk, offscreen: Ctrl+S that does not fit leaves
// every file of the project byte for byte as it was and says why; so does the
// settings file written at close. With room again the same save goes through.
#include "FreshSettings.h"
#include "ProjectCopy.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "SmallDisk.h"
#include "document/DocumentLife.h"
#include "formats/SceneFileReader.h"
#include "model/SceneGrid.h"
#include "shell/EditorStart.h"
#include "shell/MainMenu.h"
#include "shell/TFormMain.h"

#include <QAction>
#include <QtTest>

class TestWindowFullDisk : public QObject
{
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    ScriptedFileDialogs m_files;

    std::unique_ptr<TFormMain> makeWindow(const SettingsLocation &location, QStringList arguments = {})
    {
        FormMainOptions options;
        options.arguments = std::move(arguments);
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        return std::make_unique<TFormMain>(location, options);
    }

private Q_SLOTS:
    void saveAndSettingsOnAFullDisk()
    {
        SmallDisk disk(8 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here (needs root)");
        const QString project = copyExampleProject(disk.filePath(QStringLiteral("demo")));
        QVERIFY(!project.isEmpty());
        const QString folder = QFileInfo(project).path();
        const SettingsLocation location =
            freshSettingsLocation(disk.filePath(QStringLiteral("local")), disk.filePath(QStringLiteral("config")));
        {
            auto first = makeWindow(location);
            first->show();
            QVERIFY(first->close()); // the settings file now exists
        }
        const QByteArray settingsBefore = [&] {
            QFile f(location.filePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(settingsBefore.startsWith("[storyfold]"));

        auto w = makeWindow(location, {project});
        w->show();
        QCOMPARE(w->runState().projectFile(), project);
        const QString scene = w->runState().framesFolder() + w->runState().sceneFileName();
        w->grid().setCell(0, QStringLiteral("edited on a full disk"));
        QVERIFY(w->life().noteGridEdited()); // what the frame editor does after an edit
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        const auto before = folderSnapshot(folder);

        QVERIFY(disk.fill(0));
        w->mainMenu().actSave->trigger();
        QCOMPARE(folderSnapshot(folder), before);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages[0].contains(QStringLiteral("не хватает места")), qPrintable(m_dialogs.messages[0]));

        disk.unfill();
        w->mainMenu().actSave->trigger();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(SceneFileReader::readFile(scene).frames().value(0), QStringLiteral("edited on a full disk"));

        // Closing writes the settings: on a full disk the old file stays.
        QVERIFY(disk.fill(0));
        QVERIFY(w->close());
        QCOMPARE(m_dialogs.messages.size(), 2);
        QVERIFY2(m_dialogs.messages[1].startsWith(QStringLiteral("Не могу сохранить установки программы")),
                 qPrintable(m_dialogs.messages[1]));
        QFile f(location.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), settingsBefore);
    }
};

QTEST_MAIN(TestWindowFullDisk)
#include "tst_windowfulldisk.moc"
