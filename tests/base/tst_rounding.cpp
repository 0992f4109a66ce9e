/*
 * Checks that roundHalfEven sends exact halves to the even neighbour in either sign (2.5 to 2, 3.5
 * to 4, -2.5 to -2), while 2.51 goes to 3.
 */
#include "base/Rounding.h"

#include <QtTest>

class TestRounding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.51") << 2.51 << 3;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }
};

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
