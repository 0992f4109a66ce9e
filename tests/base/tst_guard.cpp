/*
 * Checks runGuarded. When the action throws, whether a Failure or a standard exception, the result
 * is false and one dialog message appears, made of the prefix and the error's text. When the
 * action finishes, it has run exactly once, the result is true, and no message is shown.
 */
#include "ScriptedDialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"

#include <QtTest>
#include <stdexcept>

class TestGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reportsPrefixAndErrorText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // Kind 0 throws a Failure and kind 1 throws std::runtime_error; both expect only the
        // prefix followed by the error's own text.
        QTest::newRow("failure") << 0 << QStringLiteral("LoadGrid error: нет файла");
        QTest::newRow("std") << 1 << QStringLiteral("LoadGrid error: boom");
    }
    void reportsPrefixAndErrorText()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        ScriptedDialogs dialogs;
        const bool ok = runGuarded(dialogs, QStringLiteral("LoadGrid error: "), [&] {
            if (kind == 0)
                throw Failure(QStringLiteral("нет файла"));
            throw std::runtime_error("boom");
        });
        QVERIFY(!ok);
        QCOMPARE(dialogs.messages, QStringList{expected});
    }
    void silentOnSuccess()
    {
        ScriptedDialogs dialogs;
        int ran = 0;
        QVERIFY(runGuarded(dialogs, QStringLiteral("x: "), [&] { ++ran; }));
        QCOMPARE(ran, 1);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
