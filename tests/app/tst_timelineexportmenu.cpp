// "Экспорт монтажного листа…" on the main window over a copy of the demo
// project: the list file chosen picks the format, the stills go beside it.
#include "tst_frameeditor_fixture.h"

#include "output/OutputCommands.h"
#include "widgets/TFormExportPages.h"
#include "timeline/TimelineFiles.h"

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>

class TestTimelineExportMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_editor;

    QAction *action() const { return m_editor->window->findChild<QAction *>(QStringLiteral("MenuItemTimelineExport")); }

private Q_SLOTS:
    void init()
    {
        m_editor = std::make_unique<EditorWindow>();
        QVERIFY(m_editor->open());
        // The active scene.
        m_editor->window->outputCommands().showScope = [](TFormExportPages &dialog) {
            dialog.ComboBoxExportPref().setCurrentIndex(3);
        };
    }
    void cleanup() { m_editor.reset(); }

    void writesTheListAndItsStills()
    {
        const QString list = m_editor->dir.filePath(QStringLiteral("cut.otio"));
        m_editor->files.saveAnswers = {list};
        action()->trigger();
        // The export runs on the output worker; the window goes on meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!m_editor->window->outputCommands().isWorking(), 600000);
        QCOMPARE(m_editor->dialogs.messages, QStringList());
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVector<CutClip> clips = TimelineFiles::readOtio(file.readAll(), 24);
        // Сцена1 утро: five frames of 72, 60, 42, 20 and 48 video frames and
        // four empty cells of one each, as the frame sequence has them.
        QCOMPARE(clips.size(), 9);
        QVector<qint64> lengths;
        for (const CutClip &clip : clips)
            lengths << clip.frames;
        QCOMPARE(lengths, (QVector<qint64>{72, 60, 42, 20, 48, 1, 1, 1, 1}));
        QCOMPARE(clips.first().name.left(3), QStringLiteral("Ч1-"));
        const QString media = m_editor->dir.filePath(QStringLiteral("cut_media"));
        QCOMPARE(QDir(media).entryList(QDir::Files).size(), 9);
        QCOMPARE(QImageReader(media + QStringLiteral("/") + QDir(media).entryList(QDir::Files).first()).size(),
                 QSize(1169, 826));
        QCOMPARE(m_editor->window->windowTitle(), QStringLiteral("Закончил экспорт монтажного листа."));
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
    }

    void refusesAnotherExtension()
    {
        const QString list = m_editor->dir.filePath(QStringLiteral("cut.txt"));
        m_editor->files.saveAnswers = {list};
        action()->trigger();
        QCOMPARE(m_editor->dialogs.messages,
                 QStringList{QStringLiteral("Во время экспорта монтажного листа был сбой: Монтажный лист пишется в "
                                            "файл .edl, .otio, .xml или .mlt")});
        QVERIFY(!QFile::exists(list));
    }
};

QTEST_MAIN(TestTimelineExportMenu)
#include "tst_timelineexportmenu.moc"
