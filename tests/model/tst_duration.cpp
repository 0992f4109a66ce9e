/*
 * Tests the duration text helpers and the scene file stamp. It covers formatting to two decimals
 * in a comma locale and a point locale, and parsing text with either separator. It also covers
 * turning "seconds,frames" text into a frame count at a frame rate, and building the picture time
 * stamp from a date and time. Each check is a `_data` slot that builds named columns and rows. A
 * matching slot then fetches those columns by name and compares them against the real call.
 */
#include "model/Duration.h"
#include "model/SceneFileStamp.h"

#include <QtTest>

class TestDuration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        // The Russian locale gives the comma column and the C locale gives the point column, so
        // each row checks both separators for the same value.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0,00") << QStringLiteral("0.00");
        QTest::newRow("two and five") << 2.05 << QStringLiteral("2,05") << QStringLiteral("2.05");
        QTest::newRow("rounded") << 1.239 << QStringLiteral("1,24") << QStringLiteral("1.24");
        // No group separator is expected, even in a locale that groups thousands: 21600 stays
        // "21600,00".
        QTest::newRow("large") << 21600.0 << QStringLiteral("21600,00") << QStringLiteral("21600.00");
        QTest::newRow("editor minimum") << -0.01 << QStringLiteral("-0,01") << QStringLiteral("-0.01");
        // Rounded to zero, a negative value is zero: "-0,00" would read back
        // as a zero that writes "0,00".
        QTest::newRow("rounds to zero from below") << -0.002 << QStringLiteral("0,00") << QStringLiteral("0.00");
        // Negative zero must not leak a minus sign, for the same reason as the row above.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0,00") << QStringLiteral("0.00");
    }
    void formats()
    {
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        QCOMPARE(formatDuration(value, QLocale(QLocale::Russian, QLocale::Russia)), comma);
        QCOMPARE(formatDuration(value, QLocale::c()), point);
    }

    // parseDuration returns an empty optional on failure, so "ok" says whether a value is expected
    // at all. "value" is read only when ok is true.
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << QStringLiteral("2,05") << true << 2.05;
        QTest::newRow("point") << QStringLiteral("2.05") << true << 2.05;
        QTest::newRow("whole") << QStringLiteral("5") << true << 5.0;
        QTest::newRow("blanks") << QStringLiteral(" 1,50 ") << true << 1.5;
        QTest::newRow("negative") << QStringLiteral("-0,01") << true << -0.01;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
        // Mixing both separators is rejected rather than read as a thousands group.
        QTest::newRow("two separators") << QStringLiteral("1,000.5") << false << 0.0;
        QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0.0;
        QTest::newRow("infinity") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("separator only") << QStringLiteral(",") << false << 0.0;
        QTest::newRow("plus sign") << QStringLiteral("+2,5") << true << 2.5;
        QTest::newRow("fraction only") << QStringLiteral(",5") << true << 0.5;
        // Unlike durationToVideoFrames, the plain parser accepts a bare leading or trailing
        // separator.
        QTest::newRow("trailing separator") << QStringLiteral("5,") << true << 5.0;
        QTest::newRow("nearest double") << QStringLiteral("0,1") << true << 0.1;
        // One followed by 44 zeros is 1e44, and the ",5" is far below a double's precision at that
        // size, so the nearest double is 1e44 itself.
        QTest::newRow("longer than a typed number") << (QStringLiteral("1") + QString(44, u'0') + QStringLiteral(",5"))
                                                    << true << 1e44;
    }
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> got = parseDuration(text);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, value);
    }

    // The digits after the separator count frames, not hundredths. For example, "2,05" at 24 fps
    // is 2 × 24 + 5 = 53 frames, and "2,5" is also 53 because "5" is five frames, not fifty.
    void videoFrames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fps");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("frames");
        QTest::newRow("2,05 at 24") << QStringLiteral("2,05") << 24 << true << 53LL;
        QTest::newRow("2.05 at 24") << QStringLiteral("2.05") << 24 << true << 53LL;
        QTest::newRow("1,00 at 24") << QStringLiteral("1,00") << 24 << true << 24LL;
        QTest::newRow("zero") << QStringLiteral("0,00") << 25 << true << 0LL;
        QTest::newRow("whole seconds") << QStringLiteral("5") << 24 << true << 120LL;
        QTest::newRow("one digit after") << QStringLiteral("2,5") << 24 << true << 53LL;
        QTest::newRow("empty") << QString() << 24 << false << 0LL;
        // Frame counts cannot be negative, so a minus sign fails here even though parseDuration
        // accepts it.
        QTest::newRow("negative") << QStringLiteral("-0,01") << 24 << false << 0LL;
        QTest::newRow("letters") << QStringLiteral("2,xx") << 24 << false << 0LL;
        QTest::newRow("trailing separator") << QStringLiteral("2,") << 24 << false << 0LL;
        QTest::newRow("huge") << QStringLiteral("99999999999999999999,00") << 24 << false << 0LL;
        // 2147483647 seconds is the largest int. Times 24 it still fits the qint64 result, whereas
        // 2147483648 seconds fails as beyond an int.
        QTest::newRow("largest seconds") << QStringLiteral("2147483647") << 24 << true << 2147483647LL * 24;
        QTest::newRow("seconds beyond an int") << QStringLiteral("2147483648") << 24 << false << 0LL;
        // The frame part is also bounded by int: 2147483648 frames fails even with one second in
        // front.
        QTest::newRow("frames beyond an int") << QStringLiteral("1,2147483648") << 24 << false << 0LL;
        // Surrounding whitespace, including a trailing newline, and leading zeros are accepted.
        // The blank inside "2, 05" two rows down is not.
        QTest::newRow("leading zeros") << QStringLiteral(" 0000000000002,05\n") << 24 << true << 53LL;
        QTest::newRow("no seconds") << QStringLiteral(",5") << 24 << false << 0LL;
        QTest::newRow("blank after the separator") << QStringLiteral("2, 05") << 24 << false << 0LL;
        QTest::newRow("two separators") << QStringLiteral("1,2,3") << 24 << false << 0LL;
        // The first character is an Arabic-Indic digit. Only ASCII digits count.
        QTest::newRow("other digits") << QStringLiteral("\u0662,05") << 24 << false << 0LL;
        // A zero frame rate gives no result instead of a count.
        QTest::newRow("no frame rate") << QStringLiteral("1,00") << 0 << false << 0LL;
    }
    void videoFrames()
    {
        QFETCH(QString, text);
        QFETCH(int, fps);
        QFETCH(bool, ok);
        QFETCH(qlonglong, frames);
        const std::optional<qint64> got = durationToVideoFrames(text, fps);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, frames);
    }

    // Every field is padded to two digits. Milliseconds take two digits when below 100 and three
    // otherwise, so 7 becomes "07", 45 stays "45" and 123 stays "123".
    void stamps_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("short millisecond") << QDateTime(QDate(2019, 3, 7), QTime(14, 5, 9, 7))
                                           << QStringLiteral("2019-03-07-14-05-09-07");
        QTest::newRow("long millisecond") << QDateTime(QDate(2019, 3, 7), QTime(14, 5, 9, 123))
                                          << QStringLiteral("2019-03-07-14-05-09-123");
        QTest::newRow("two-digit millisecond") << QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59, 45))
                                               << QStringLiteral("2020-12-31-23-59-59-45");
        QTest::newRow("midnight") << QDateTime(QDate(2021, 1, 1), QTime(0, 0, 0, 0))
                                  << QStringLiteral("2021-01-01-00-00-00-00");
        QTest::newRow("ten is not padded") << QDateTime(QDate(2021, 10, 10), QTime(10, 10, 10, 10))
                                           << QStringLiteral("2021-10-10-10-10-10-10");
    }
    void stamps()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, stamp);
        // SceneFileStamp's result is compared directly with a QString.
        QCOMPARE(SceneFileStamp(time), stamp);
    }
};

QTEST_GUILESS_MAIN(TestDuration)
#include "tst_duration.moc"
