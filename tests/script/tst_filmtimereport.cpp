// The running-time report: its lines and number format, plain decimal sums,
// missing and damaged scene files, empty levels, and what a missing or
// damaged project file gives.
#include "SmallProject.h"
#include "script/FilmTimeReport.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

class TestFilmTimeReport : public QObject
{
    Q_OBJECT

    static QString frame(const char *duration)
    {
        return SmallProject::frame(QString::fromUtf8(duration), QStringLiteral("текст"));
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void exampleReport()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("a.rka"), {frame("2,00"), frame("0,50")});
        p.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("b.rka"), {frame("4,00")});
        const QString project = p.save();

        const FilmTimeReport report = FilmTimeReport::forProjectFile(project, p.frames);
        QVERIFY(report.messages.isEmpty());
        QCOMPARE(report.lines(u','), (QStringList{QStringLiteral("Часть1"), QStringLiteral("   Эпизод1"),
                                                  QStringLiteral("      2,5 = Сцена1"), QStringLiteral("      4 = Сцена2"),
                                                  QStringLiteral("      всего в эпизоде: 6,5"),
                                                  QStringLiteral("   всего в части: 6,5"), QStringLiteral(" "),
                                                  QStringLiteral(" итого в фильме: 6,5")}));
        QCOMPARE(report.lines(u'.').last(), QStringLiteral(" итого в фильме: 6.5"));

        const QJsonObject json = report.toJson();
        QCOMPARE(json.value(QStringLiteral("seconds")).toDouble(), 6.5);
        const QJsonObject scene = json[QStringLiteral("parts")][0][QStringLiteral("episodes")][0][QStringLiteral("scenes")][1].toObject();
        QCOMPARE(scene.value(QStringLiteral("name")).toString(), QStringLiteral("Сцена2"));
        QCOMPARE(scene.value(QStringLiteral("seconds")).toDouble(), 4.0);
    }

    void plainDecimalSums_data()
    {
        QTest::addColumn<QStringList>("durations");
        QTest::addColumn<QString>("shown");
        QTest::newRow("binary rounding hidden") << QStringList{"0,10", "0,20"} << "0,3";
        QTest::newRow("frames are not carried") << QStringList{"0,20", "0,20"} << "0,4";
        QTest::newRow("either separator read") << QStringList{"1.25", "1,25"} << "2,5";
        QTest::newRow("no cells") << QStringList{} << "0";
        QTest::newRow("many small frames")
            << QStringList(1000, QStringLiteral("0,01")) << "10";
        QTest::newRow("duration never set counts 0") << QStringList{"", "1,00", " "} << "1";
    }
    void plainDecimalSums()
    {
        QFETCH(QStringList, durations);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        SmallProject p(dir.path());
        QStringList cells;
        for (const QString &d : durations)
            cells << SmallProject::frame(d, QStringLiteral("т"));
        p.scene(p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э")), QStringLiteral("С"),
                QStringLiteral("s.rka"), cells);
        const FilmTimeReport::SceneTime time = FilmTimeReport::sceneTime(p.frames, QStringLiteral("s.rka"));
        QVERIFY(time.failure.isEmpty());
        QCOMPARE(FilmTimeReport::formatSeconds(time.seconds, u','), shown);
    }

    void missingFileAndEmptyLevels()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *part = p.part(QStringLiteral("Часть1"));
        TreeNode *episode = p.episode(part, QStringLiteral("Эпизод1"));
        p.sceneWithoutFile(episode, QStringLiteral("Пропала"), QStringLiteral("gone.rka"));
        p.scene(episode, QStringLiteral("Есть"), QStringLiteral("s.rka"), {frame("1,00")});
        p.episode(part, QStringLiteral("Пустой"));
        p.part(QStringLiteral("Часть2"));

        const FilmTimeReport report = FilmTimeReport::forProjectFile(p.save(), p.frames);
        QVERIFY(report.messages.isEmpty()); // a missing file is no failure
        QCOMPARE(report.lines(u','),
                 (QStringList{QStringLiteral("Часть1"), QStringLiteral("   Эпизод1"), QStringLiteral("      0 = Пропала"),
                              QStringLiteral("      1 = Есть"), QStringLiteral("      всего в эпизоде: 1"),
                              QStringLiteral("   Пустой"), QStringLiteral("      всего в эпизоде: 0"),
                              QStringLiteral("   всего в части: 1"), QStringLiteral("Часть2"),
                              QStringLiteral("   всего в части: 0"), QStringLiteral(" "),
                              QStringLiteral(" итого в фильме: 1")}));
        QVERIFY(report.parts[0].episodes[0].scenes[0].fileMissing);
    }

    void failuresCountWhatCameBefore()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        p.scene(episode, QStringLiteral("плохая"), QStringLiteral("bad.rka"),
                {frame("1,00"), frame("два"), frame("2,00"), frame("4,00")});
        p.sceneWithoutFile(episode, QStringLiteral("битая"), QStringLiteral("broken.rka"));
        writeFile(p.frames + QStringLiteral("broken.rka"), "<?xml version=\"1.0\"?><CONFIG><grid");
        p.scene(episode, QStringLiteral("хорошая"), QStringLiteral("good.rka"), {frame("0,05")});

        const FilmTimeReport report = FilmTimeReport::forProjectFile(p.save(), p.frames);
        QCOMPARE(report.messages.size(), 2);
        QVERIFY(report.messages[0].startsWith(QStringLiteral("Подсчёт времени, сбой: \rbad.rka")));
        QVERIFY(report.messages[0].contains(QStringLiteral("кадр № 2: длительность \"два\"")));
        QVERIFY(report.messages[1].startsWith(QStringLiteral("Подсчёт времени, сбой: \rbroken.rka: ")));
        const QStringList lines = report.lines(u',');
        // The cells stored before the failing one: the file lists them column
        // by column, so frame 4 (row 1, column 0) counts and frame 3 does not.
        QCOMPARE(lines[2], QStringLiteral("      5 = плохая"));
        QCOMPARE(lines[3], QStringLiteral("      0 = битая"));
        QCOMPARE(lines[4], QStringLiteral("      0,05 = хорошая")); // the report goes on
        QCOMPARE(lines.last(), QStringLiteral(" итого в фильме: 5,05"));
    }

    void projectFileProblems()
    {
        QTemporaryDir dir;
        // Never saved, or not there: an empty report and no message.
        FilmTimeReport none = FilmTimeReport::forProjectFile(QString(), QString());
        QVERIFY(none.lines(u',').isEmpty());
        QVERIFY(none.messages.isEmpty());
        none = FilmTimeReport::forProjectFile(dir.filePath(QStringLiteral("nothing.rka")), dir.path());
        QVERIFY(none.lines(u',').isEmpty());
        QVERIFY(none.messages.isEmpty());

        // A scene grid file is not a project: empty, no message.
        SmallProject p(dir.path());
        p.scene(p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э")), QStringLiteral("С"),
                QStringLiteral("s.rka"), {frame("1,00")});
        const FilmTimeReport grid = FilmTimeReport::forProjectFile(p.frames + QStringLiteral("s.rka"), p.frames);
        QCOMPARE(grid.source, FilmTimeReport::Source::NoProject);
        QVERIFY(grid.lines(u',').isEmpty());
        QVERIFY(grid.messages.isEmpty());

        // A damaged project file: an empty report and the opening message.
        const QString damaged = dir.filePath(QStringLiteral("damaged.rka"));
        writeFile(damaged, "<?xml version=\"1.0\"?><CONFIG><tree");
        const FilmTimeReport broken = FilmTimeReport::forProjectFile(damaged, p.frames);
        QCOMPARE(broken.source, FilmTimeReport::Source::Unreadable);
        QVERIFY(broken.lines(u',').isEmpty());
        QCOMPARE(broken.messages.size(), 1);
        QVERIFY(broken.messages[0].startsWith(QStringLiteral("Подсчёт времени сцены, сбой: \r")));

        // Counts beyond any storyboard are refused while loading, quickly.
        const QString huge = dir.filePath(QStringLiteral("huge.rka"));
        writeFile(huge, "<?xml version=\"1.0\"?><CONFIG><tree><options type=\"episodes\"/>"
                        "<parts count=\"2000000000\"/></tree></CONFIG>");
        const FilmTimeReport refused = FilmTimeReport::forProjectFile(huge, p.frames);
        QCOMPARE(refused.messages.size(), 1);
        QVERIFY(refused.messages[0].startsWith(QStringLiteral("Загрузка подсчёта времени, сбой: \r")));
        QVERIFY(refused.lines(u',').isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFilmTimeReport)
#include "tst_filmtimereport.moc"
