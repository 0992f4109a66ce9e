/*
 * Tests the tree commands of a storyboard project and the scene title built for a node. The
 * commands add a part, episode or scene, delete a node together with its grid files, renumber
 * names, and move a dragged node. Trees are built and compared through TreeText, which parses and
 * prints the compact notation described below, so each expectation is one string. Commands that
 * ask the user get a ScriptedDialogs that holds queued answers and records the questions and
 * messages shown. Adding uses FixedClock so file names are predictable, and deletion runs inside a
 * FramesFolder so the test can list exactly which files remain.
 */
#include "ScriptedDialogs.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "edits/TreeAdd.h"
#include "edits/TreeDelete.h"
#include "edits/TreeMove.h"
#include "edits/TreeRenumber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Trees are written compactly: "Часть1{Эпизод1{Сцена1|a.rka,*Сцена2}}" is a
// part holding an episode holding two scenes, the first with its grid file
// a.rka, the second selected.
class TreeText
{
public:
    static void build(ProjectTree &tree, const QString &text)
    {
        TreeText parser{text};
        // Top-level nodes are appended with a null parent and read back by describe from the
        // tree's root.
        parser.nodes(tree, nullptr);
    }

    static QString describe(const ProjectTree &tree) { return describeChildren(tree, tree.root()); }

private:
    explicit TreeText(const QString &text) : m_text(text) {}

    // Reads sibling nodes until a closing brace or the end of the text, and leaves the brace for
    // the caller that opened the group.
    void nodes(ProjectTree &tree, TreeNode *parent)
    {
        while (m_at < m_text.size() && m_text.at(m_at) != u'}') {
            const bool selected = take(u'*');
            TreeNode *node = tree.appendNode(parent, word());
            // After | comes the grid file name, read up to the next delimiter.
            if (take(u'|'))
                tree.setSceneFile(node, word());
            if (selected)
                tree.setSelected(node);
            // A { opens the child list, which is parsed recursively; the matching } is consumed
            // here.
            if (take(u'{')) {
                nodes(tree, node);
                take(u'}');
            }
            // The comma between siblings is optional to the parser, so a missing comma does not
            // stop it.
            take(u',');
        }
    }

    QString word()
    {
        const qsizetype start = m_at;
        // A name ends at any of { } , |, so names may hold blanks but never these four characters.
        while (m_at < m_text.size() && !QStringLiteral("{},|").contains(m_text.at(m_at)))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    bool take(QChar c)
    {
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    static QString describeChildren(const ProjectTree &tree, const TreeNode *parent)
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i) {
            const TreeNode *n = parent->child(i);
            // Printing mirrors the parser: * for the selected node, |file only when a file is set,
            // and braces only around a non-empty child list.
            QString s = (n == tree.selected() ? QStringLiteral("*") : QString()) + n->name;
            if (!n->file.isEmpty())
                s += u'|' + n->file;
            if (n->childCount())
                s += u'{' + describeChildren(tree, n) + u'}';
            out << s;
        }
        return out.join(u',');
    }

    QString m_text;
    qsizetype m_at = 0;
};

// The instant FixedClock always returns; NowFile is the scene file name TreeAdd derives from it,
// ending in its milliseconds.
const QDateTime Now(QDate(2019, 3, 4), QTime(12, 5, 33, 7));
const QString NowFile = QStringLiteral("frame-2019-03-04-12-05-33-07.rka");
const LocalClock FixedClock = [] { return Now; };

// The caption expected after a scene deletion that removed no grid file.
const QString NoFileCaption = QStringLiteral("почему-то нет файла, для удаления");

// A project folder in a temporary directory with a "frames" folder and a file
// beside it, outside the frames folder, that no deletion may touch.
struct FramesFolder
{
    QTemporaryDir dir;
    // frames and outside are initialised from dir, which works because dir is declared before
    // them.
    QString frames = dir.filePath(QStringLiteral("frames")) + u'/';
    // A file next to the frames folder that must still exist after every deletion.
    QString outside = dir.filePath(QStringLiteral("outside.rka"));

    FramesFolder()
    {
        QDir(dir.path()).mkdir(QStringLiteral("frames"));
        touch(outside);
    }
    static void touch(const QString &path)
    {
        QFile f(path);
        // Opening for writing creates an empty file; a failed open only fails the test, as QVERIFY
        // returns from touch.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    void add(const QStringList &names) const
    {
        for (const QString &name : names)
            touch(frames + name);
    }
    QStringList files() const
    {
        // Hidden files are listed too and names are sorted, so expected lists are in name order.
        return QDir(frames).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

class TestTreeCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sceneTitle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        // Part and episode titles start with a blank and name the nodes down to that node; a
        // scene's title joins the part, episode and scene names without a leading blank.
        QTest::newRow("part") << 0 << QStringLiteral(" Часть1");
        QTest::newRow("episode") << 1 << QStringLiteral(" Часть1 Эпизод1");
        QTest::newRow("scene") << 2 << QStringLiteral("Часть1 Эпизод1 Сцена1");
    }
    void sceneTitle()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("Часть1{Эпизод1{Сцена1}}"));
        QCOMPARE(SceneTitle(tree.nodeAt(index)), title);
    }

    void add_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("request");
        // The new scene goes directly after the selected node and becomes the selection; its file
        // NowFile is shown here as new.
        QTest::newRow("third scene selected")
            << QStringLiteral("Ч1{Э1{С1,С4,*С3,С9}}")
            << QStringLiteral("Ч1{Э1{С1,С4,С3,*Сцена4|new,С9}}") << 2;
        QTest::newRow("episode selected")
            << QStringLiteral("Ч1{Э1{С1},*Э2{С1},Э3{С1}}")
            << QStringLiteral("Ч1{Э1{С1},Э2{С1},Эпизод3{*Сцена1|new},Э3{С1}}") << 2;
        QTest::newRow("part selected: numbered by the count of parts")
            << QStringLiteral("*Ч1{Э1{С1}},Ч2{Э1{С1}}")
            << QStringLiteral("Ч1{Э1{С1}},Часть3{Эпизод1{*Сцена1|new}},Ч2{Э1{С1}}") << 2;
        // With nothing selected, a new part is appended holding a new episode and scene.
        QTest::newRow("nothing selected")
            << QStringLiteral("Ч1{Э1{С1}}")
            << QStringLiteral("Ч1{Э1{С1}},Часть2{Эпизод1{*Сцена1|new}}") << 2;
        // On an empty tree the request is 0, and the test then expects no title or caption.
        QTest::newRow("empty tree")
            << QString() << QStringLiteral("Часть1{Эпизод1{*Сцена1|new}}") << 0;
    }
    void add()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, request);
        ProjectTree tree;
        TreeText::build(tree, before);
        const TreeCommandOutcome outcome = TreeAdd(tree, NamePrefixes(), QString(), FixedClock);
        // The generated file name is replaced by "new" so the expected trees stay short.
        QCOMPARE(TreeText::describe(tree).replace(NowFile, QStringLiteral("new")), after);
        QCOMPARE(outcome.sceneFileName, NowFile);
        QVERIFY(outcome.unsavedEdits && outcome.treeChanged && outcome.gridChanged);
        QCOMPARE(int(outcome.request), request);
        if (request) {
            QCOMPARE(outcome.sceneTitle, SceneTitle(tree.selected()));
            // The caption is the scene title followed by the file name in square brackets with
            // blanks inside.
            QCOMPARE(outcome.caption, outcome.sceneTitle + QStringLiteral(" [ ") + NowFile + QStringLiteral(" ]"));
        } else {
            QVERIFY(outcome.sceneTitle.isEmpty());
            QVERIFY(outcome.caption.isEmpty());
        }
    }

    // The stamp has millisecond resolution; names taken by the tree or lying
    // in the frames folder are passed over one millisecond at a time.
    void addWithinOneMillisecondGivesDistinctNames()
    {
        FramesFolder folder;
        // A working copy on disk blocks its stamp: the first add takes the stamp ending 07, and
        // the second finds 07 in the tree and 08 in the folder as a ~ file, so it takes 09.
        folder.add({QStringLiteral("~frame-2019-03-04-12-05-33-08.rka")});
        ProjectTree tree;
        TreeAdd(tree, NamePrefixes(), folder.frames, FixedClock);
        TreeAdd(tree, NamePrefixes(), folder.frames, FixedClock);
        QCOMPARE(TreeText::describe(tree),
                 QStringLiteral("Часть1{Эпизод1{Сцена1|frame-2019-03-04-12-05-33-07.rka,"
                                "*Сцена2|frame-2019-03-04-12-05-33-09.rka}}"));
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("message");
        QTest::newRow("only part") << QStringLiteral("*Ч1{Э1{С1},Э2{С1}}")
                                   << QStringLiteral("Единственную часть - удалять нельзя.");
        QTest::newRow("only episode") << QStringLiteral("Ч1{*Э1{С1,С2}},Ч2{Э1{С1}}")
                                      << QStringLiteral("Единственный, эпизод в части - удалять нельзя.");
        QTest::newRow("only scene") << QStringLiteral("Ч1{Э1{*С1|a.rka},Э2{С1,С2}}")
                                    << QStringLiteral("Единственную, в эпизоде, сцену - удалять нельзя.");
    }
    void deleteRefusals()
    {
        QFETCH(QString, tree);
        QFETCH(QString, message);
        FramesFolder folder;
        folder.add({QStringLiteral("a.rka")});
        ProjectTree projectTree;
        TreeText::build(projectTree, tree);
        ScriptedDialogs dialogs;
        // The queued Yes is never used: the refusal is shown as a message, and the tree and files
        // stay as they were.
        dialogs.answers = {Answer::Yes};
        const TreeCommandOutcome outcome = TreeDelete(projectTree, folder.frames, dialogs);
        QCOMPARE(dialogs.messages, QStringList{message});
        QCOMPARE(TreeText::describe(projectTree), tree);
        QCOMPARE(folder.files(), QStringList{QStringLiteral("a.rka")});
        // Even a refused deletion reports unsavedEdits.
        QVERIFY(outcome.unsavedEdits);
        QVERIFY(!outcome.treeChanged && !outcome.gridChanged && !outcome.clickSelection);
    }

    void deleteEpisodeRemovesExactlyItsFiles()
    {
        FramesFolder folder;
        // The episode's scenes name a.rka, b.rka and c.rka; those files and the working copies
        // ~a.rka and ~b.rka go. a.rka.old, keep.rka with its ~keep.rka, and notes.txt stay.
        folder.add({QStringLiteral("a.rka"), QStringLiteral("~a.rka"), QStringLiteral("b.rka"),
                    QStringLiteral("~b.rka"), QStringLiteral("c.rka"), QStringLiteral("a.rka.old"),
                    QStringLiteral("keep.rka"), QStringLiteral("~keep.rka"), QStringLiteral("notes.txt")});
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("Ч1{Э1{С1|keep.rka},*Э2{С1|a.rka,С2|b.rka,С3|c.rka}}"));
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::Yes};
        const TreeCommandOutcome outcome = TreeDelete(tree, folder.frames, dialogs);

        QCOMPARE(dialogs.questions.size(), 1);
        QCOMPARE(dialogs.questions[0].title, QStringLiteral("Вопрос"));
        QCOMPARE(dialogs.questions[0].text,
                 QStringLiteral("Удалить элемент: \rЭ2\rвместе с вложенными элементами раскадровки?"));
        // Deletion asks one Yes/No question without a Cancel button, and the question names the
        // episode between \r breaks.
        QVERIFY(!dialogs.questions[0].withCancel);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(folder.files(), (QStringList{QStringLiteral("a.rka.old"), QStringLiteral("keep.rka"),
                                              QStringLiteral("notes.txt"), QStringLiteral("~keep.rka")}));
        // The node displayed just before the episode is selected and clicked.
        QCOMPARE(TreeText::describe(tree), QStringLiteral("Ч1{Э1{*С1|keep.rka}}"));
        QVERIFY(outcome.clickSelection && outcome.unsavedEdits && outcome.caption.isEmpty());
        QVERIFY(outcome.unsavedEdits && outcome.treeChanged && outcome.gridChanged);
    }

    // The project file names the grid files; whatever it says, only bare
    // names inside the frames folder are deleted, and a file another scene
    // still names stays.
    void deleteTouchesNothingOutsideTheFramesFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("parent folder") << QStringLiteral("../outside.rka") << NoFileCaption;
        QTest::newRow("absolute path") << QStringLiteral("@outside") << NoFileCaption;
        QTest::newRow("backslashes") << QStringLiteral("..\\outside.rka") << NoFileCaption;
        QTest::newRow("empty name") << QString() << NoFileCaption;
        QTest::newRow("missing file") << QStringLiteral("gone.rka") << NoFileCaption;
        QTest::newRow("shared with a remaining scene") << QStringLiteral("keep.rka") << QString();
    }
    void deleteTouchesNothingOutsideTheFramesFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        FramesFolder folder;
        folder.add({QStringLiteral("keep.rka")});
        // The @outside placeholder becomes the absolute path of the file beside the frames folder.
        file.replace(QStringLiteral("@outside"), folder.outside);
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("Ч1{Э1{С1|keep.rka,*С2}}"));
        // The selected scene С2 gets the row's file name, while С1 keeps keep.rka, which the
        // shared row reuses.
        tree.setSceneFile(tree.selected(), file);
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::Yes};
        const TreeCommandOutcome outcome = TreeDelete(tree, folder.frames, dialogs);
        // A scene deletion uses the scene form of the question, and С1, shown just before С2,
        // becomes the selection.
        QCOMPARE(dialogs.questions.value(0).text, QStringLiteral("Удалить сцену: \rС2\r?"));
        QCOMPARE(TreeText::describe(tree), QStringLiteral("Ч1{Э1{*С1|keep.rka}}"));
        // Each row that deleted no file expects NoFileCaption, except a file another scene still
        // names, which gives an empty caption.
        QCOMPARE(outcome.caption, caption);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(QFile::exists(folder.outside));
        // Nothing in the frames folder is removed in any row: keep.rka remains even when С2 also
        // named it.
        QCOMPARE(folder.files(), QStringList{QStringLiteral("keep.rka")});
    }

    // Without a frames folder a bare name would be taken relative to the
    // working directory.
    void deleteWithoutFramesFolderDeletesNothing()
    {
        FramesFolder folder;
        folder.add({QStringLiteral("a.rka")});
        const QString cwd = QDir::currentPath();
        // The working directory becomes the frames folder, so deleting a.rka by its bare name
        // would hit the real file.
        QDir::setCurrent(folder.frames);
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("Ч1{Э1{С1,*С2|a.rka}}"));
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::Yes};
        const TreeCommandOutcome outcome = TreeDelete(tree, QString(), dialogs);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the directory changed.
        QDir::setCurrent(cwd);
        QCOMPARE(TreeText::describe(tree), QStringLiteral("Ч1{Э1{*С1}}"));
        QCOMPARE(outcome.caption, NoFileCaption);
        QCOMPARE(folder.files(), QStringList{QStringLiteral("a.rka")});
    }

    // Nothing is displayed before the first part: the part that takes its
    // place is selected, and the tree goes on working from there.
    void deleteFirstPart()
    {
        FramesFolder folder;
        folder.add({QStringLiteral("a.rka"), QStringLiteral("b.rka")});
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("*Ч1{Э1{С1|a.rka}},Ч2{Э1{С1|b.rka}}"));
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::Yes};
        const TreeCommandOutcome outcome = TreeDelete(tree, folder.frames, dialogs);
        QCOMPARE(TreeText::describe(tree), QStringLiteral("*Ч2{Э1{С1|b.rka}}"));
        QVERIFY(outcome.clickSelection);
        QCOMPARE(folder.files(), QStringList{QStringLiteral("b.rka")});

        // Adding after the survivor still works: the new part is numbered Часть2, placed after Ч2,
        // and a new grid is requested.
        QCOMPARE(TreeAdd(tree, NamePrefixes(), folder.frames, FixedClock).request, SceneRequest::NewGrid);
        QCOMPARE(TreeText::describe(tree).replace(NowFile, QStringLiteral("new")),
                 QStringLiteral("Ч2{Э1{С1|b.rka}},Часть2{Эпизод1{*Сцена1|new}}"));
    }

    void deleteNotConfirmed_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Нет") << Answer::No;
        QTest::newRow("closed") << Answer::Closed;
    }
    void deleteNotConfirmed()
    {
        QFETCH(Answer, answer);
        FramesFolder folder;
        folder.add({QStringLiteral("a.rka")});
        const QString before = QStringLiteral("Ч1{Э1{С1,*С2|a.rka}}");
        ProjectTree tree;
        TreeText::build(tree, before);
        ScriptedDialogs dialogs;
        // Both a No answer and a closed dialog leave the tree and the files unchanged.
        dialogs.answers = {answer};
        const TreeCommandOutcome outcome = TreeDelete(tree, folder.frames, dialogs);
        QCOMPARE(TreeText::describe(tree), before);
        QCOMPARE(folder.files(), QStringList{QStringLiteral("a.rka")});
        QVERIFY(outcome.unsavedEdits);
        QVERIFY(!outcome.treeChanged && !outcome.gridChanged && !outcome.clickSelection);
    }

    void renumberedName_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kept") << 1 << QStringLiteral("Сцена1") << QStringLiteral("Сцена1");
        // The words up to and including the first number give way to the prefix and new number:
        // "Сцена 7 погоня" becomes "Сцена2 погоня".
        QTest::newRow("number and words") << 2 << QStringLiteral("Сцена 7 погоня") << QStringLiteral("Сцена2 погоня");
        // Without a number, the prefix and number go in front, separated by one blank.
        QTest::newRow("no number") << 3 << QStringLiteral("Погоня") << QStringLiteral("Сцена3 Погоня");
        QTest::newRow("only a number") << 1 << QStringLiteral("12") << QStringLiteral("Сцена1");
        // Runs of blanks shrink to one, and trailing blanks are dropped.
        QTest::newRow("runs of spaces") << 2 << QStringLiteral("Сцена  7   погоня  у    реки  ")
                                        << QStringLiteral("Сцена2 погоня у реки");
        QTest::newRow("only the first number") << 4 << QStringLiteral("Сцена 10 дубль 3")
                                               << QStringLiteral("Сцена4 дубль 3");
        // Digits from other scripts count as the number, and so do letter numbers such as Ⅻ, other
        // numeric characters such as ½, and digits stored as surrogate pairs.
        QTest::newRow("Arabic-Indic digits") << 5 << QStringLiteral("Сцена ٣٤ ночь") << QStringLiteral("Сцена5 ночь");
        QTest::newRow("letter number") << 6 << QStringLiteral("Сцена Ⅻ финал") << QStringLiteral("Сцена6 финал");
        QTest::newRow("other number") << 7 << QStringLiteral("½ сцены") << QStringLiteral("Сцена7 сцены");
        QTest::newRow("digit outside the basic plane") << 8 << QStringLiteral("Сцена 𝟡𝟘 финал")
                                                       << QStringLiteral("Сцена8 финал");
        // An empty name still gets the blank after the number, unlike "12", which leaves nothing
        // after it.
        QTest::newRow("empty") << 9 << QString() << QStringLiteral("Сцена9 ");
    }
    void renumberedName()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RenumberedName(QStringLiteral("Сцена"), number, text), expected);
    }

    void renumberTree_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("renumbered");
        QTest::newRow("Да") << Answer::Yes << true;
        QTest::newRow("Нет") << Answer::No << false;
        // A closed dialog counts as consent here, unlike in deletion, where it leaves everything
        // as it was.
        QTest::newRow("closed") << Answer::Closed << true;
    }
    void renumberTree()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, renumbered);
        const QString before = QStringLiteral("Часть1{Эпизод5{Сцена9 финал,Сцена9}},Ч{Эпизод 2{*x}}");
        ProjectTree tree;
        TreeText::build(tree, before);
        ScriptedDialogs dialogs;
        dialogs.answers = {answer};
        const TreeCommandOutcome outcome = TreeRenumber(tree, NamePrefixes(), dialogs);
        QCOMPARE(dialogs.questions.value(0).text,
                 QStringLiteral("Будет пронумерована вся раскадровка. \rПронумеровать по порядку, безвозвратно?"));
        // Numbers restart under each parent, so the second part's episode becomes Эпизод1 and its
        // only scene Сцена1 x. Ч had no number, so it becomes Часть2 Ч.
        QCOMPARE(TreeText::describe(tree),
                 renumbered ? QStringLiteral("Часть1{Эпизод1{Сцена1 финал,Сцена2}},Часть2 Ч{Эпизод1{*Сцена1 x}}")
                            : before);
        QCOMPARE(outcome.unsavedEdits, renumbered);
        QCOMPARE(outcome.treeChanged, renumbered);
    }

    void move_data()
    {
        // Display order of the tree below:
        // 0 P1, 1 E1, 2 s1, 3 s2, 4 E2, 5 s3, 6 s4, 7 P2, 8 E3, 9 s5, 10 s6, 11 E4, 12 s7, 13 P3, 14 E5, 15 s8
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("flags");
        const QString same = QStringLiteral("P1{E1{s1,s2},E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}");
        // A scene dropped on an episode becomes that episode's last scene, even when the episode
        // is its own.
        QTest::newRow("scene on episode: last of it") << 2 << 4
            << QStringLiteral("P1{E1{s2},E2{s3,s4,s1}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}") << true;
        QTest::newRow("scene on its own episode") << 2 << 1
            << QStringLiteral("P1{E1{s2,s1},E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}") << true;
        // A scene dropped on a scene goes before it: s6 lands before s3 in E2.
        QTest::newRow("scene on scene: before it") << 10 << 5
            << QStringLiteral("P1{E1{s1,s2},E2{s6,s3,s4}},P2{E3{s5},E4{s7}},P3{E5{s8}}") << true;
        // s1 dropped on s2 goes before s2, where it already is, so the tree is unchanged yet the
        // move is still reported.
        QTest::newRow("scene on a later sibling") << 2 << 3 << same << true;
        QTest::newRow("scene on an earlier sibling") << 3 << 2
            << QStringLiteral("P1{E1{s2,s1},E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}") << true;
        // An episode dropped on a scene goes before that scene's episode: E2 onto s7 lands before
        // E4.
        QTest::newRow("episode on scene: before its episode") << 4 << 12
            << QStringLiteral("P1{E1{s1,s2}},P2{E3{s5,s6},E2{s3,s4},E4{s7}},P3{E5{s8}}") << true;
        QTest::newRow("episode on episode: before it") << 11 << 1
            << QStringLiteral("P1{E4{s7},E1{s1,s2},E2{s3,s4}},P2{E3{s5,s6}},P3{E5{s8}}") << true;
        QTest::newRow("episode on part: last of it") << 1 << 13
            << QStringLiteral("P1{E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8},E1{s1,s2}}") << true;
        QTest::newRow("part on part: before it") << 13 << 0
            << QStringLiteral("P3{E5{s8}},P1{E1{s1,s2},E2{s3,s4}},P2{E3{s5,s6},E4{s7}}") << true;
        QTest::newRow("part on a later part") << 0 << 13
            << QStringLiteral("P2{E3{s5,s6},E4{s7}},P1{E1{s1,s2},E2{s3,s4}},P3{E5{s8}}") << true;
        // Scene onto a part and part onto an episode or a scene leave the tree as it was, yet both
        // flags are set.
        QTest::newRow("scene on part") << 2 << 7 << same << true;
        QTest::newRow("part on episode") << 0 << 8 << same << true;
        QTest::newRow("part on scene") << 0 << 9 << same << true;
        // Only a missing target or the dragged node itself clears both flags.
        QTest::newRow("no target") << 2 << -1 << same << false;
        QTest::newRow("on itself") << 2 << 2 << same << false;
    }
    void move()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(QString, after);
        QFETCH(bool, flags);
        ProjectTree tree;
        TreeText::build(tree, QStringLiteral("P1{E1{s1,s2},E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}"));
        ScriptedDialogs dialogs;
        // The indices follow the display order listed above, and nodeAt turns them into nodes.
        const TreeCommandOutcome outcome = TreeMove(tree, dialogs, tree.nodeAt(dragged), tree.nodeAt(target));
        QCOMPARE(TreeText::describe(tree), after);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(outcome.unsavedEdits, flags);
        QCOMPARE(outcome.treeChanged, flags);
        // No move in the table touches the grid or requests a scene.
        QVERIFY(!outcome.gridChanged && outcome.request == SceneRequest::None);
    }

    void moveOnlyChild_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        // s7 is the only scene of E4, E5 the only episode of P3, and s8 the only scene of E5; each
        // drag is refused with the same message.
        QTest::newRow("only scene") << 12 << 2;
        QTest::newRow("only episode") << 14 << 1;
        QTest::newRow("only scene, no target") << 15 << -1;
    }
    void moveOnlyChild()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        const QString before = QStringLiteral("P1{E1{s1,s2},E2{s3,s4}},P2{E3{s5,s6},E4{s7}},P3{E5{s8}}");
        ProjectTree tree;
        TreeText::build(tree, before);
        ScriptedDialogs dialogs;
        const TreeCommandOutcome outcome = TreeMove(tree, dialogs, tree.nodeAt(dragged), tree.nodeAt(target));
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Нельзя удалить/переместить единственный кадр\r"
                                            "добавьте пустой кадр для перемещения")});
        QCOMPARE(TreeText::describe(tree), before);
        // The refusal leaves both flags clear.
        QVERIFY(!outcome.unsavedEdits && !outcome.treeChanged);
    }
};

QTEST_GUILESS_MAIN(TestTreeCommands)
#include "tst_treecommands.moc"
