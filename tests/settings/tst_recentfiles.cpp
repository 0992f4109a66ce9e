/*
 * Checks the recent-files list kept in RecentFiles slots. UpdateRecentFiles puts a path in front,
 * moves it up if it is already present, closes empty gaps and folds duplicates, and the result is
 * read back as the whole slot list. Slot 11 takes part in the list but keeps its own value, and
 * thirteen openings show that only eleven paths fit in front of it.
 */
#include "settings/RecentFiles.h"

#include <QtTest>

namespace {
// Sets slots from index 0 in order. Empty strings are set as well, which gives the gaps used in
// the "gaps close up" row.
RecentFiles withSlots(const QStringList &values)
{
    RecentFiles files;
    for (int i = 0; i < values.size(); ++i)
        files.setSlot(i, values.at(i));
    return files;
}

// Pads with empty strings up to SlotCount, because slots() is compared as the full list, empty
// slots included.
QStringList padded(QStringList values)
{
    while (values.size() < RecentFiles::SlotCount)
        values << QString();
    return values;
}
} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void updates_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList() << QStringLiteral("a") << QStringList{QStringLiteral("a")};
        QTest::newRow("moves to front")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << QStringLiteral("c")
            << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("gaps close up")
            << QStringList{QString(), QStringLiteral("b"), QString(), QStringLiteral("d")} << QStringLiteral("e")
            << QStringList{QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("d")};
        QTest::newRow("duplicates fold")
            << QStringList{QStringLiteral("a"), QStringLiteral("a")} << QStringLiteral("a")
            << QStringList{QStringLiteral("a")};
        // Slot 11 feeds the list but is never rewritten.
        QStringList withLast = padded({});
        withLast[11] = QStringLiteral("z");
        QStringList afterLast = padded({QStringLiteral("a"), QStringLiteral("z")});
        afterLast[11] = QStringLiteral("z");
        // With "z" in slot 11 and "a" opened, slots 0 and 1 become a and z, while slot 11 still
        // holds z.
        QTest::newRow("last slot kept") << withLast << QStringLiteral("a") << afterLast;
    }
    void updates()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(QStringList, after);
        RecentFiles files = withSlots(before);
        files.UpdateRecentFiles(path);
        QCOMPARE(files.slots(), padded(after));
    }

    // With slot 11 preset to "start", thirteen openings leave paths 13 down to 3 in slots 0 to 10.
    // Paths 1 and 2 drop off, and "start" stays in slot 11.
    void thirteenOpeningsKeepElevenAndTheLastSlot()
    {
        RecentFiles files;
        files.setSlot(11, QStringLiteral("start"));
        for (int i = 1; i <= 13; ++i)
            files.UpdateRecentFiles(QStringLiteral("/p/%1.rka").arg(i));
        QStringList expected;
        for (int i = 13; i >= 3; --i)
            expected << QStringLiteral("/p/%1.rka").arg(i);
        expected << QStringLiteral("start");
        QCOMPARE(files.slots(), expected);
    }
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
