// The one JSON writer of the program's reports: built value by value it must
// give exactly the bytes QJsonDocument gives for the same document (the
// report command's output is compared by scripts), and write big documents
// to the stream in blocks, not at the end.
#include "base/JsonWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QtTest>

#include <limits>

class TestJsonWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesAsQtDoes_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("report") << QJsonObject{
            {QStringLiteral("project"), QStringLiteral("C:\\film\\film.rka")},
            {QStringLiteral("seconds"), 125.5},
            {QStringLiteral("problems"), QJsonArray()},
            {QStringLiteral("parts"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Часть 1")},
                                    {QStringLiteral("seconds"), 12},
                                    {QStringLiteral("episodes"), QJsonArray{QJsonObject()}},
                                    {QStringLiteral("missing"), true}}}}};
        QTest::newRow("awkward text") << QJsonObject{
            {QStringLiteral("text"), QString(QStringLiteral("\"Кошелёк\"\\\t\x01\x1f\n\r\b\f/") + QChar(0xFEFF))},
            {QStringLiteral("ключ \"с\" кавычками"), QStringLiteral("x")}};
        QTest::newRow("numbers") << QJsonObject{
            {QStringLiteral("a"), 0.1},
            {QStringLiteral("b"), -3},
            {QStringLiteral("c"), 1e21},
            {QStringLiteral("d"), 123456789012.0},
            {QStringLiteral("e"), qint64(1) << 40},
            {QStringLiteral("f"), 2.5e-7},
            {QStringLiteral("g"), std::numeric_limits<double>::infinity()},
            {QStringLiteral("h"), QJsonValue::Null},
            {QStringLiteral("i"), false}};
        QTest::newRow("nesting") << QJsonObject{
            {QStringLiteral("x"), QJsonArray{QJsonArray{QJsonArray{}}, 1, QStringLiteral("s"), QJsonObject{}}}};
    }
    void writesAsQtDoes()
    {
        QFETCH(QJsonObject, object);
        QString text;
        QTextStream out(&text);
        JsonWriter(out, JsonWriter::EmptyContainers::Open).document(object);
        QCOMPARE(text.toUtf8(), QJsonDocument(object).toJson(QJsonDocument::Indented));
    }

    // Written value by value, compact empty containers: the inspection's form.
    void streamsValueByValue()
    {
        QString text;
        QTextStream out(&text);
        {
            JsonWriter json(out);
            json.beginObject();
            json.value("name", QStringLiteral("a\"b"));
            json.beginArray("empty");
            json.endArray();
            json.beginArray("list");
            json.value(nullptr, 7);
            json.beginObject();
            json.endObject();
            json.endArray();
            json.endObject();
        }
        QCOMPARE(text, QStringLiteral("{\n    \"name\": \"a\\\"b\",\n    \"empty\": [],\n    \"list\": [\n        7,\n"
                                      "        {}\n    ]\n}\n"));
    }

    void handsOverInBlocks()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextStream out(&buffer);
        JsonWriter json(out);
        json.beginArray();
        const QString line(100, u'x');
        qint64 seenBeforeEnd = 0;
        for (int i = 0; i < 5000; ++i) {
            json.beginObject();
            json.value("line", line);
            json.endObject();
            out.flush();
            seenBeforeEnd = bytes.size();
        }
        // More than one block has reached the device before the document ends.
        QVERIFY2(seenBeforeEnd > 100 * 1024, qPrintable(QString::number(seenBeforeEnd)));
        json.endArray();
        QCOMPARE(QJsonDocument::fromJson(bytes).array().size(), 5000);
    }

    // A stream on a device gets the blocks' bytes straight on the device; a
    // stream on a string gets them as text. Both must read the same, with
    // what was written to the stream before the document kept in front and
    // a lone surrogate written as the stream writes it.
    void sameTextOnADeviceAsInAString()
    {
        const auto write = [](QTextStream &out) {
            out << QStringLiteral("до\n");
            JsonWriter json(out);
            json.beginArray();
            const QString text = QStringLiteral("Кадр \"") + QChar(0xD800) + QStringLiteral("\\ ") + QChar(0xD83D)
                                 + QChar(0xDE00) + QChar(0xDC00);
            for (int i = 0; i < 3000; ++i) {
                json.beginObject();
                json.value("text", text);
                json.value("n", qint64(i) - 1500);
                json.endObject();
            }
            json.endArray();
        };
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextStream onDevice(&buffer);
        write(onDevice);
        QString text;
        QTextStream onString(&text);
        write(onString);
        QVERIFY(bytes.size() > 200 * 1024);
        QCOMPARE(bytes, text.toUtf8());
        QVERIFY(bytes.startsWith("до\n[\n    {\n        \"text\": \"Кадр \\\"\xEF\xBF\xBD\\\\ \xF0\x9F\x98\x80\xEF\xBF\xBD\","));
    }
};

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_jsonwriter.moc"
