#include "ProjectCopy.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "document/ProjectAudit.h"
#include "base/Failure.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Damage { None, DeleteScene, SceneIsProject, GarbageScene, BadDuration, DeletePicture, DeleteThumbnail,
                    LeftoverCopy, UnsafeName };

QString firstSceneFile(const QString &project)
{
    return XmlConfig::load(project).value(u"tree/part0/episode0/scene0/file");
}

void damage(const QString &project, Damage kind)
{
    const QDir dir = QFileInfo(project).absoluteDir();
    const QString scene = dir.filePath(QStringLiteral("frames/") + firstSceneFile(project));
    const QString picture = QStringLiteral("2026-03-07-14-05-10-111");
    switch (kind) {
    case Damage::None:
        break;
    case Damage::DeleteScene:
        QFile::remove(scene);
        break;
    case Damage::SceneIsProject:
        QFile::remove(scene);
        QFile::copy(project, scene);
        break;
    case Damage::GarbageScene: {
        QFile f(scene);
        f.open(QIODevice::WriteOnly);
        f.write("<CONFIG><grid");
        break;
    }
    case Damage::BadDuration: {
        SceneGrid grid;
        grid.setCell(0, FrameCell::format(QStringLiteral("x"), QString(), QStringLiteral("два")));
        SceneGridFile::write(grid, scene);
        break;
    }
    case Damage::DeletePicture:
        QFile::remove(dir.filePath(QStringLiteral("images/") + picture + QLatin1String(".png")));
        break;
    case Damage::DeleteThumbnail:
        QFile::remove(dir.filePath(QStringLiteral("images/tub/") + picture + QLatin1String(".jpg")));
        break;
    case Damage::LeftoverCopy:
        QFile::copy(scene, dir.filePath(QStringLiteral("frames/~") + QFileInfo(scene).fileName()));
        break;
    case Damage::UnsafeName: {
        XmlConfig c = XmlConfig::load(project);
        c.setValue(u"tree/part0/episode0/scene0/file", QStringLiteral("../demo.rka"));
        c.save(project);
        break;
    }
    }
}

QStringList kinds(const ProjectAudit::Report &report)
{
    QStringList out;
    for (const auto &p : report.problems)
        out << p.kind;
    out.removeDuplicates();
    return out;
}

} // namespace

class TestProjectAudit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsProblems_data()
    {
        QTest::addColumn<int>("damageKind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("clean") << int(Damage::None) << QStringList{};
        QTest::newRow("scene file gone") << int(Damage::DeleteScene) << QStringList{QStringLiteral("missing-scene-file")};
        QTest::newRow("project as scene") << int(Damage::SceneIsProject) << QStringList{QStringLiteral("not-a-scene-file")};
        QTest::newRow("torn scene file") << int(Damage::GarbageScene) << QStringList{QStringLiteral("unreadable")};
        QTest::newRow("bad duration") << int(Damage::BadDuration) << QStringList{QStringLiteral("bad-duration")};
        QTest::newRow("picture gone") << int(Damage::DeletePicture) << QStringList{QStringLiteral("missing-picture")};
        QTest::newRow("thumbnail gone") << int(Damage::DeleteThumbnail) << QStringList{QStringLiteral("missing-thumbnail")};
        QTest::newRow("working copy") << int(Damage::LeftoverCopy) << QStringList{QStringLiteral("working-copy")};
        QTest::newRow("unsafe name") << int(Damage::UnsafeName) << QStringList{QStringLiteral("unsafe-file-name")};
    }
    void findsProblems()
    {
        QFETCH(int, damageKind);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        QVERIFY(!project.isEmpty());
        damage(project, Damage(damageKind));
        const ProjectAudit::Report report = ProjectAudit::inspect(project);
        QCOMPARE(kinds(report), expected);
        // The rest of the project is still listed.
        QCOMPARE(report.parts.size(), 1);
        QCOMPARE(report.parts[0].episodes.size(), 2);
    }

    void framesAreTakenApart()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        const QJsonObject json = ProjectAudit::inspect(project).toJson();
        QCOMPARE(json[QStringLiteral("work")][QStringLiteral("title")].toString(), QStringLiteral("Потерянный кошелёк"));
        const QJsonObject scene = json[QStringLiteral("parts")][0][QStringLiteral("episodes")][0][QStringLiteral("scenes")][1].toObject();
        QCOMPARE(scene[QStringLiteral("rows")].toInt(), 3);
        const QJsonArray frames = scene[QStringLiteral("frames")].toArray();
        // The fourth frame of this scene is empty and not listed.
        QCOMPARE(frames.size(), 4);
        QCOMPARE(frames[3][QStringLiteral("index")].toInt(), 4);
        QCOMPARE(frames[2][QStringLiteral("duration")].toString(), QStringLiteral("1,12"));
        QVERIFY(frames[2][QStringLiteral("picture")].toString().endsWith(QLatin1String("\\2026-03-07-14-05-10-111.png")));
        QCOMPARE(frames[2][QStringLiteral("text")].toString(), QStringLiteral("Кошелёк падает в траву — никто не замечает."));
    }

    void refusesWhatIsNoProject()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        const QString scene = QFileInfo(project).absolutePath() + QLatin1String("/frames/") + firstSceneFile(project);
        for (const QString &path : {scene, dir.filePath(QStringLiteral("missing.rka"))})
            QVERIFY_THROWS_EXCEPTION(Failure, ProjectAudit::inspect(path));
    }
};

QTEST_GUILESS_MAIN(TestProjectAudit)
#include "tst_projectaudit.moc"
