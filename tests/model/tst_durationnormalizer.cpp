/*
 * Tests normalizeDuration, which rewrites a "seconds,frames" double so that its frame part stays
 * below the frame rate. Also tests Stopwatch, which steps such a value one frame per tick and
 * starts or stops on a toggle. Each normalisation row is checked twice: once against the expected
 * value, and once more to show that normalising the result changes nothing. Values are compared
 * through compareDuration within 1e-9.
 */
#include "model/DurationNormalizer.h"
#include "model/Stopwatch.h"

#include <QtTest>

namespace {
// Durations are compared as the edit shows them plus an exactness check, so
// 1,234 left unnormalised would not pass as 1,23.
void compareDuration(double actual, double expected)
{
    // 'g' with 17 digits prints every significant digit of a double, so a failure shows the exact
    // difference.
    QVERIFY2(qAbs(actual - expected) < 1e-9,
             qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}
} // namespace

class TestDurationNormalizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalizes_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");

        // At 24 fps frames run 00 to 23, so ",23" is the last frame and is kept, while ",24" makes
        // a whole second.
        QTest::newRow("24: last frame stays") << 24 << 1.23 << 1.23;
        QTest::newRow("24: a full second carries") << 24 << 1.24 << 2.0;
        // ",5" means 50 frames, which is 2 seconds and 2 frames at 24 fps, so 1 + 2 seconds with 2
        // frames gives 3,02.
        QTest::newRow("24: one decimal is tens of frames") << 24 << 1.5 << 3.02;
        // A step of 0,01 down from 2,00 gives 1,99. The rows show that ",99" at a rate below 100
        // becomes the last frame of that same second (1,23 at 24, 0,24 at 25) instead of carrying
        // 99 frames forward.
        QTest::newRow("24: stepping down from 2,00") << 24 << 1.99 << 1.23;
        QTest::newRow("24: stepping down from 1,00") << 24 << 0.99 << 0.23;
        // 48 frames at 24 fps is exactly 2 seconds, so 47 + 2 gives 49,00.
        QTest::newRow("24: two seconds carry") << 24 << 47.48 << 49.0;
        QTest::newRow("24: third decimal dropped") << 24 << 1.234 << 1.23;
        QTest::newRow("24: whole number untouched") << 24 << 2.0 << 2.0;
        QTest::newRow("24: zero untouched") << 24 << 0.0 << 0.0;
        QTest::newRow("24: below zero untouched") << 24 << -0.01 << -0.01;
        QTest::newRow("24: maximum") << 24 << 21600.0 << 21600.0;
        QTest::newRow("25: spinning up from 0,24") << 25 << 0.25 << 1.0;
        QTest::newRow("25: spinning down from 1,00") << 25 << 0.99 << 0.24;
        QTest::newRow("25: 0,24 stays") << 25 << 0.24 << 0.24;
        QTest::newRow("25: fifty frames") << 25 << 1.5 << 3.0;
        // At 100 fps, 99 is a real frame number and is left as it is.
        QTest::newRow("100: 99 is a frame") << 100 << 0.99 << 0.99;
        // At 1 fps any nonzero frame part carries: 3,01 becomes 4,00.
        QTest::newRow("1: every frame carries") << 1 << 3.01 << 4.0;
        // Values printed in exponent form, and values too large to hold two exact decimals, pass
        // through unchanged.
        QTest::newRow("exponent form untouched") << 24 << 1.5e-05 << 1.5e-05;
        // Two decimals beside 14 digits of seconds do not survive a double.
        QTest::newRow("too large untouched") << 24 << 23456945696712.34569 << 23456945696712.34569;
    }
    void normalizes()
    {
        QFETCH(int, fps);
        QFETCH(double, value);
        QFETCH(double, expected);
        const double once = normalizeDuration(value, fps);
        compareDuration(once, expected);
        // The edit runs the rule again on the value it was given.
        compareDuration(normalizeDuration(once, fps), once);
    }

    void stopwatchCounts_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("expected");
        // Ticking frame by frame carries into seconds only when the frame count reaches fps, so 24
        // ticks at 25 fps stop at 0,24.
        QTest::newRow("24 ticks at 24 make a second") << 24 << 0.0 << 24 << 1.0;
        QTest::newRow("24 ticks at 25 stay below a second") << 25 << 0.0 << 24 << 0.24;
        QTest::newRow("a minute at 24") << 24 << 0.0 << 24 * 60 << 60.0;
        QTest::newRow("carries from the last frame") << 24 << 1.23 << 1 << 2.0;
        // A tick at 21600 seconds leaves the value unchanged.
        QTest::newRow("held at the maximum") << 24 << 21600.0 << 1 << 21600.0;
    }
    void stopwatchCounts()
    {
        QFETCH(int, fps);
        QFETCH(double, from);
        QFETCH(int, ticks);
        QFETCH(double, expected);
        double value = from;
        for (int i = 0; i < ticks; ++i)
            value = Stopwatch::tick(value, fps);
        compareDuration(value, expected);
    }

    // The first toggle starts the watch and returns 0 whatever value it is given. The next toggle
    // stops it and returns the value passed in. stop() leaves a running watch stopped.
    void stopwatchButtonStartsFromZeroAndStopsWhereItIs()
    {
        Stopwatch watch;
        compareDuration(watch.toggle(5.1), 0.0);
        QVERIFY(watch.running());
        compareDuration(watch.toggle(0.3), 0.3);
        QVERIFY(!watch.running());
        watch.toggle(0.0);
        watch.stop();
        QVERIFY(!watch.running());
    }
};

QTEST_GUILESS_MAIN(TestDurationNormalizer)
#include "tst_durationnormalizer.moc"
