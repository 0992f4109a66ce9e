/*
 * Tests ProjectAudit::inspect against copies of the example project, each broken in one way by
 * damage(). Every test copies the project into a fresh temporary directory, applies one Damage,
 * inspects the copy and checks the report. The checks cover the problem kinds and message wording,
 * the JSON and text forms, and how a scene file shared by two scenes is listed. inspect can either
 * collect a Report or stream to a JSON or text writer; one test requires both routes to give the
 * same output. The tests rely on the example project having one part with two episodes and on the
 * picture named in damage().
 */
#include "PictureFiles.h"
#include "ProjectCopy.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "document/ProjectAudit.h"
#include "base/Failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Each value is one way damage() breaks a project copy; None leaves it intact. Data rows carry
// these as int and cast them back.
enum class Damage { None, DeleteScene, SceneIsProject, GarbageScene, BadDuration, DeletePicture, DeleteThumbnail,
                    LeftoverCopy, UnsafeName, SceneIsFolder, SceneIsPipe, SceneLinkedOutside, FramesLinkedOutside,
                    SceneInUtf16, BadRowCount, MalformedCell, SharedScene, PictureIsFolder, PictureIsPipe,
                    PictureCut, PictureEmpty, PictureTooLarge, PictureLinkedOutside, ThumbnailLinkedOutside,
                    ThumbnailIsPipe };

// Removing first puts the new bytes into a fresh regular file. Errors are ignored, as everywhere
// in damage().
void replaceScene(const QString &scene, const QByteArray &bytes)
{
    QFile::remove(scene);
    QFile f(scene);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// File name of the first scene of the first episode of the first part, relative to the frames
// folder.
QString firstSceneFile(const QString &project)
{
    return XmlConfig::load(project).value(u"tree/part0/episode0/scene0/file");
}

// Applies one kind of damage to a copied project, using the project file's folder as the base for
// scene, picture and thumbnail paths. No step checks for errors; a damage that fails to apply
// shows up only as a wrong report.
void damage(const QString &project, Damage kind)
{
    const QDir dir = QFileInfo(project).absoluteDir();
    const QString scene = dir.filePath(QStringLiteral("frames/") + firstSceneFile(project));
    // Base name of a picture the example project uses. The cases below add ".png" under images/
    // and ".jpg" under images/tub/.
    const QString picture = QStringLiteral("2026-03-07-14-05-10-111");
    switch (kind) {
    case Damage::None:
        break;
    case Damage::DeleteScene:
        QFile::remove(scene);
        break;
    case Damage::SceneIsProject:
        QFile::remove(scene);
        // Puts the project file in the scene's place: well-formed XML that is not a scene,
        // reported as not-a-scene-file.
        QFile::copy(project, scene);
        break;
    case Damage::GarbageScene: {
        QFile f(scene);
        f.open(QIODevice::WriteOnly);
        // Cut-off XML, so the scene cannot be parsed (unreadable).
        f.write("<CONFIG><grid");
        break;
    }
    case Damage::BadDuration: {
        SceneGrid grid;
        // Rewrites the scene as a new grid holding only cell 0, with a word in the field the audit
        // expects to hold a duration (bad-duration).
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
    case Damage::PictureIsFolder:
    case Damage::PictureIsPipe:
    case Damage::PictureCut:
    case Damage::PictureEmpty:
    case Damage::PictureTooLarge:
    case Damage::PictureLinkedOutside: {
        const QString path = dir.filePath(QStringLiteral("images/") + picture + QLatin1String(".png"));
        QFile file(path);
        // The whole picture is read before it is removed, so the cut and linked cases can reuse
        // its bytes.
        file.open(QIODevice::ReadOnly);
        const QByteArray whole = file.readAll();
        file.close();
        QFile::remove(path);
        if (kind == Damage::PictureIsFolder)
            QDir().mkdir(path);
        else if (kind == Damage::PictureIsPipe)
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
        else if (kind == Damage::PictureCut)
            PictureFiles::write(path, whole.left(whole.size() - 100));
        else if (kind == Damage::PictureEmpty)
            PictureFiles::write(path, QByteArray());
        else if (kind == Damage::PictureTooLarge)
            PictureFiles::write(path, PictureFiles::pngDeclaring(12000, 9000));
        else {
            // One level above the project folder, so the link points outside the project while its
            // target keeps the original bytes.
            const QString outside = dir.filePath(QStringLiteral("../outside.png"));
            PictureFiles::write(outside, whole);
            QFile::link(outside, path);
        }
        break;
    }
    case Damage::ThumbnailLinkedOutside:
    case Damage::ThumbnailIsPipe: {
        const QString path = dir.filePath(QStringLiteral("images/tub/") + picture + QLatin1String(".jpg"));
        const QString outside = dir.filePath(QStringLiteral("../outside.jpg"));
        // QFile::rename does not overwrite, so any earlier outside file is removed first.
        QFile::remove(outside);
        QFile::rename(path, outside);
        if (kind == Damage::ThumbnailIsPipe)
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
        else
            QFile::link(outside, path);
        break;
    }
    case Damage::LeftoverCopy:
        // A copy of the scene with a "~" prefix, the name form the audit reports as working-copy.
        QFile::copy(scene, dir.filePath(QStringLiteral("frames/~") + QFileInfo(scene).fileName()));
        break;
    case Damage::SceneIsFolder:
        QFile::remove(scene);
        QDir().mkdir(scene);
        break;
    case Damage::SceneIsPipe:
        QFile::remove(scene);
        ::mkfifo(QFile::encodeName(scene).constData(), 0600);
        break;
    case Damage::SceneLinkedOutside: {
        const QString outside = dir.filePath(QStringLiteral("../outside.rka"));
        QFile::remove(outside);
        QFile::rename(scene, outside);
        QFile::link(outside, scene);
        break;
    }
    case Damage::FramesLinkedOutside: {
        const QString away = dir.filePath(QStringLiteral("../away"));
        // Moves the frames folder up a level and links it back, so every scene path runs through
        // the link.
        QDir().rename(dir.filePath(QStringLiteral("frames")), away);
        QFile::link(away, dir.filePath(QStringLiteral("frames")));
        break;
    }
    case Damage::SceneInUtf16: {
        const QString xml = QString::fromUtf8(XmlConfig::load(scene).serialize());
        // A UTF-16 byte-order mark followed by the same XML as two-byte code units: the content is
        // the same, but the encoding is one the audit reports as unreadable.
        replaceScene(scene, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2));
        break;
    }
    case Damage::BadRowCount: {
        XmlConfig c = XmlConfig::load(scene);
        // A negative row count, reported as bad-row-count.
        c.setValue(u"grid/design/rowcount", QStringLiteral("-3"));
        c.save(scene);
        break;
    }
    case Damage::MalformedCell: {
        XmlConfig c = XmlConfig::load(scene);
        // A non-numeric row attribute on cell1; its message must name cell 1.
        c.setValue(u"grid/content/cells/cell1/row", QStringLiteral("eins"));
        c.save(scene);
        break;
    }
    case Damage::SharedScene: {
        XmlConfig c = XmlConfig::load(project);
        // Points the second episode's first scene at the first scene's file, so two scenes share
        // one file.
        c.setValue(u"tree/part0/episode1/scene0/file", firstSceneFile(project));
        c.save(project);
        break;
    }
    case Damage::UnsafeName: {
        XmlConfig c = XmlConfig::load(project);
        // A scene file name that leaves the frames folder by "..", reported as unsafe-file-name.
        c.setValue(u"tree/part0/episode0/scene0/file", QStringLiteral("../demo.rka"));
        c.save(project);
        break;
    }
    }
}

// Problem kinds in report order with repeats removed, so damage reported at several places still
// compares as a single kind.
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
        // An undamaged copy must give no problems at all.
        QTest::newRow("clean") << int(Damage::None) << QStringList{};
        QTest::newRow("scene file gone") << int(Damage::DeleteScene) << QStringList{QStringLiteral("missing-scene-file")};
        QTest::newRow("project as scene") << int(Damage::SceneIsProject) << QStringList{QStringLiteral("not-a-scene-file")};
        QTest::newRow("torn scene file") << int(Damage::GarbageScene) << QStringList{QStringLiteral("unreadable")};
        QTest::newRow("bad duration") << int(Damage::BadDuration) << QStringList{QStringLiteral("bad-duration")};
        QTest::newRow("picture gone") << int(Damage::DeletePicture) << QStringList{QStringLiteral("missing-picture")};
        QTest::newRow("thumbnail gone") << int(Damage::DeleteThumbnail) << QStringList{QStringLiteral("missing-thumbnail")};
        QTest::newRow("working copy") << int(Damage::LeftoverCopy) << QStringList{QStringLiteral("working-copy")};
        QTest::newRow("unsafe name") << int(Damage::UnsafeName) << QStringList{QStringLiteral("unsafe-file-name")};
        QTest::newRow("scene is a folder") << int(Damage::SceneIsFolder) << QStringList{QStringLiteral("not-a-regular-file")};
        QTest::newRow("scene is a pipe") << int(Damage::SceneIsPipe) << QStringList{QStringLiteral("not-a-regular-file")};
        QTest::newRow("scene linked outside") << int(Damage::SceneLinkedOutside) << QStringList{QStringLiteral("outside-project")};
        QTest::newRow("frames linked outside") << int(Damage::FramesLinkedOutside) << QStringList{QStringLiteral("outside-project")};
        QTest::newRow("scene in UTF-16") << int(Damage::SceneInUtf16) << QStringList{QStringLiteral("unreadable")};
        QTest::newRow("bad row count") << int(Damage::BadRowCount) << QStringList{QStringLiteral("bad-row-count")};
        QTest::newRow("malformed cell") << int(Damage::MalformedCell) << QStringList{QStringLiteral("bad-cell")};
        QTest::newRow("two scenes, one file") << int(Damage::SharedScene) << QStringList{QStringLiteral("shared-scene-file")};
        QTest::newRow("picture is a folder") << int(Damage::PictureIsFolder) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("picture is a pipe") << int(Damage::PictureIsPipe) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("picture cut short") << int(Damage::PictureCut) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("picture empty") << int(Damage::PictureEmpty) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("picture too large") << int(Damage::PictureTooLarge) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("picture linked outside") << int(Damage::PictureLinkedOutside) << QStringList{QStringLiteral("bad-picture")};
        QTest::newRow("thumbnail linked outside") << int(Damage::ThumbnailLinkedOutside) << QStringList{QStringLiteral("bad-thumbnail")};
        QTest::newRow("thumbnail is a pipe") << int(Damage::ThumbnailIsPipe) << QStringList{QStringLiteral("bad-thumbnail")};
    }

    // Every listing of an unusable picture says why.
    void picturesSayWhy_data()
    {
        QTest::addColumn<int>("damageKind");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone") << int(Damage::DeletePicture) << QStringLiteral("picture not found");
        QTest::newRow("folder") << int(Damage::PictureIsFolder) << QStringLiteral("picture not a regular file");
        QTest::newRow("pipe") << int(Damage::PictureIsPipe) << QStringLiteral("picture not a regular file");
        QTest::newRow("cut short") << int(Damage::PictureCut) << QStringLiteral("picture damaged");
        QTest::newRow("empty") << int(Damage::PictureEmpty) << QStringLiteral("picture damaged");
        QTest::newRow("too large") << int(Damage::PictureTooLarge) << QStringLiteral("picture too large: 12000 × 9000");
        QTest::newRow("linked outside") << int(Damage::PictureLinkedOutside) << QStringLiteral("picture outside the project");
        QTest::newRow("thumbnail outside") << int(Damage::ThumbnailLinkedOutside) << QStringLiteral("thumbnail outside the project");
    }
    // Every problem raised by the damage, not just the first, must end its message with ": " and
    // the reason.
    void picturesSayWhy()
    {
        QFETCH(int, damageKind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path() + QStringLiteral("/p"));
        damage(project, Damage(damageKind));
        const ProjectAudit::Report report = ProjectAudit::inspect(project);
        // Guards the loop below, which would pass with no problems.
        QVERIFY(!report.problems.isEmpty());
        for (const ProjectAudit::Problem &problem : report.problems)
            QVERIFY2(problem.message.endsWith(QStringLiteral(": ") + message), qPrintable(problem.message));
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
        // Compares the exact list, so any extra or missing kind fails the row.
        QCOMPARE(kinds(report), expected);
        // The rest of the project is still listed.
        QCOMPARE(report.parts.size(), 1);
        QCOMPARE(report.parts[0].episodes.size(), 2);
    }

    void messagesSayWhatIsWrong_data()
    {
        QTest::addColumn<int>("damageKind");
        QTest::addColumn<QString>("words");
        QTest::newRow("pipe") << int(Damage::SceneIsPipe) << QStringLiteral("не обычный файл");
        QTest::newRow("folder") << int(Damage::SceneIsFolder) << QStringLiteral("это папка");
        QTest::newRow("UTF-16") << int(Damage::SceneInUtf16) << QStringLiteral("UTF-16 не поддерживается");
        QTest::newRow("malformed cell") << int(Damage::MalformedCell) << QStringLiteral("ячейка 1");
    }
    void messagesSayWhatIsWrong()
    {
        QFETCH(int, damageKind);
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path() + QStringLiteral("/p"));
        damage(project, Damage(damageKind));
        const ProjectAudit::Report report = ProjectAudit::inspect(project);
        // Exactly one problem, so the words checked below belong to it.
        QCOMPARE(report.problems.size(), 1);
        QVERIFY2(report.problems[0].message.contains(words), qPrintable(report.problems[0].message));
    }

    // A scene whose file links outside the project lists no frames, so nothing from the linked
    // file reaches the JSON.
    void linkedSceneIsNotPrinted()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path() + QStringLiteral("/p"));
        damage(project, Damage::SceneLinkedOutside);
        // First part, first episode, first scene: the one damage() touched.
        const QJsonObject scene =
            ProjectAudit::inspect(project).toJson()[QStringLiteral("parts")][0][QStringLiteral("episodes")][0][QStringLiteral("scenes")][0].toObject();
        QCOMPARE(scene[QStringLiteral("frames")].toArray().size(), 0);
    }

    // The second scene pointing at the same file gets the same file, rows and frame count, but an
    // empty frame list. It names the first scene in sameFileAs, in the problem message and in the
    // text form.
    void aSharedFileIsReadOnceAndNamed()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        damage(project, Damage::SharedScene);
        const ProjectAudit::Report report = ProjectAudit::inspect(project);
        const ProjectAudit::Scene &first = report.parts[0].episodes[0].scenes[0];
        const ProjectAudit::Scene &second = report.parts[0].episodes[1].scenes[0];
        QCOMPARE(second.file, first.file);
        QCOMPARE(second.sameFileAs, first.name);
        QCOMPARE(second.rows, first.rows);
        QCOMPARE(second.frameCount, first.frames.size());
        QVERIFY(second.frames.isEmpty()); // listed once, under the first scene
        QVERIFY(report.problems[0].message.contains(first.name));
        QVERIFY(report.toText().contains(QStringLiteral("the same file as scene \"%1\"").arg(first.name)));
    }

    // The printers write as the inspection goes; what they print must be
    // what the collected report says.
    void printersMatchTheReport_data()
    {
        QTest::addColumn<int>("damageKind");
        QTest::newRow("clean") << int(Damage::None);
        QTest::newRow("shared") << int(Damage::SharedScene);
        QTest::newRow("bad duration") << int(Damage::BadDuration);
    }
    void printersMatchTheReport()
    {
        QFETCH(int, damageKind);
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        damage(project, Damage(damageKind));
        // Awkward text for the JSON printer: quotes, backslashes, controls.
        XmlConfig c = XmlConfig::load(project);
        // Title with a quote, a backslash, a tab, control 0x01, a newline and U+FEFF, so the JSON
        // printer must escape each.
        c.setValue(u"tree/ai/title", QStringLiteral("\"Кошелёк\"\\\t\x01\n") + QChar(0xFEFF));
        c.save(project);
        // The collected report is built first. The two printing runs below inspect the same
        // unchanged project and must match it.
        const ProjectAudit::Report report = ProjectAudit::inspect(project);

        QString json;
        QTextStream jsonOut(&json);
        // The writer form returns the number of problems it printed, which must equal the report's
        // count.
        const int problems = ProjectAudit::inspect(project, *ProjectAudit::jsonWriter(jsonOut));
        QCOMPARE(problems, report.problems.size());
        QJsonParseError error;
        const QJsonDocument printed = QJsonDocument::fromJson(json.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The printed JSON must parse and equal toJson() exactly.
        QCOMPARE(printed.object(), report.toJson());

        QString text;
        QTextStream textOut(&text);
        ProjectAudit::inspect(project, *ProjectAudit::textWriter(textOut));
        // The text printer must match toText() character for character.
        QCOMPARE(text, report.toText());
    }

    void framesAreTakenApart()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        const QJsonObject json = ProjectAudit::inspect(project).toJson();
        QCOMPARE(json[QStringLiteral("work")][QStringLiteral("title")].toString(), QStringLiteral("Потерянный кошелёк"));
        // Second scene of the first episode.
        const QJsonObject scene = json[QStringLiteral("parts")][0][QStringLiteral("episodes")][0][QStringLiteral("scenes")][1].toObject();
        QCOMPARE(scene[QStringLiteral("rows")].toInt(), 3);
        const QJsonArray frames = scene[QStringLiteral("frames")].toArray();
        // The fourth frame of this scene is empty and not listed.
        QCOMPARE(frames.size(), 4);
        // index keeps the frame's own position rather than its place in the list, so after the
        // empty frame is skipped the fourth listed frame carries index 4.
        QCOMPARE(frames[3][QStringLiteral("index")].toInt(), 4);
        // The duration is given as text, with its comma kept.
        QCOMPARE(frames[2][QStringLiteral("duration")].toString(), QStringLiteral("1,12"));
        // The picture path is expected with a backslash before the file name on any platform.
        QVERIFY(frames[2][QStringLiteral("picture")].toString().endsWith(QLatin1String("\\2026-03-07-14-05-10-111.png")));
        QCOMPARE(frames[2][QStringLiteral("text")].toString(), QStringLiteral("Кошелёк падает в траву — никто не замечает."));
    }

    void refusesWhatIsNoProject()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        const QString scene = QFileInfo(project).absolutePath() + QLatin1String("/frames/") + firstSceneFile(project);
        // Both a scene file and a path with no file must throw Failure rather than produce a
        // report.
        for (const QString &path : {scene, dir.filePath(QStringLiteral("missing.rka"))})
            QVERIFY_THROWS_EXCEPTION(Failure, ProjectAudit::inspect(path));
    }
};

QTEST_GUILESS_MAIN(TestProjectAudit)
#include "tst_projectaudit.moc"
