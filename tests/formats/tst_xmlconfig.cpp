/*
 * Checks XmlConfig, a document rooted at CONFIG whose values are addressed by slash paths. The
 * leading parts name elements, each reaching the first child of that name, and the last part names
 * an attribute. Parsing accepts files from other writers but refuses malformed input with a
 * Failure whose text starts with the line number, and refuses UTF-16 with a message of its own.
 * Serializing writes a fixed layout in first-write order. Many tests chain serialize, parse and
 * serialize again and require identical bytes. The file tests use load and save in a temporary
 * directory, with folders, pipes, devices, symbolic links and the size bound.
 */
#include "formats/XmlConfig.h"
#include "base/Failure.h"

#include "formats/Utf8Text.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestXmlConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesRoundTrip_data()
    {
        // Values whose characters need escaping or could be altered on reading: markup characters,
        // every kind of line break, edge whitespace, characters beyond 16 bits, and text that
        // looks like references.
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("markup") << QStringLiteral("<q>a|b</q> & \"c\" 'd' >");
        QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree\rfour");
        QTest::newRow("tabs and edge spaces") << QStringLiteral("  \tx\t  ");
        QTest::newRow("cyrillic and emoji") << QStringLiteral("Иван входит 🎬 — «кадр»");
        QTest::newRow("entity-like text") << QStringLiteral("&amp; &#10; &lt;");
        QTest::newRow("windows path") << QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-123.png");
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        XmlConfig c;
        c.setValue(u"grid/content/cells/cell1/text", value);
        const QByteArray bytes = c.serialize();
        const XmlConfig back = XmlConfig::parse(bytes);
        // The fallback "missing" shows that an empty value is stored and read back as an empty
        // string, not as an absent attribute.
        QCOMPARE(back.value(u"grid/content/cells/cell1/text", QStringLiteral("missing")), value);
        QCOMPARE(back.serialize(), bytes); // reading and writing again changes no byte
    }

    void layoutFollowsWriteOrder()
    {
        XmlConfig c;
        // The path's last part is the attribute, so "file/version" writes version on element file;
        // an int is written in decimal.
        c.setValue(u"file/version", 1);
        c.setValue(u"tree/options/type", "episodes");
        c.setValue(u"tree/ai/title", QStringLiteral("Фильм"));
        c.setValue(u"tree/options/path", "x");
        c.setValue(u"tree/options/type", "again"); // rewriting keeps the attribute's place
        // A one-part path sets an attribute on CONFIG itself, and a bool is written as True.
        c.setValue(u"flag", true);
        // Elements appear in the order first written, attributes likewise within each element,
        // with two spaces per level; an element without children closes itself, and the root's
        // attribute follows the flag.
        const QByteArray expected = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<CONFIG flag=\"True\">\n"
                                    "  <file version=\"1\"/>\n"
                                    "  <tree>\n"
                                    "    <options type=\"again\" path=\"x\"/>\n"
                                    "    <ai title=\"Фильм\"/>\n"
                                    "  </tree>\n"
                                    "</CONFIG>\n";
        QCOMPARE(QString::fromUtf8(c.serialize()), QString::fromUtf8(expected));
    }

    void writesIntoAParsedDocument()
    {
        // New elements and attributes go after those read from the file.
        XmlConfig c = XmlConfig::parse("<CONFIG><a x='1'/><b/></CONFIG>");
        // New element c goes after the parsed a and b and collects y first, then w from the later
        // call.
        c.setValue(u"c/y", QStringLiteral("3"));
        // z joins the parsed element a after its existing x, while x keeps its place when
        // overwritten below.
        c.setValue(u"a/z", QStringLiteral("2"));
        c.setValue(u"a/x", QStringLiteral("one"));
        c.setValue(u"c/w", QStringLiteral("4"));
        QCOMPARE(QString::fromUtf8(c.serialize()),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CONFIG>\n  <a x=\"one\" z=\"2\"/>\n  <b/>\n"
                                "  <c y=\"3\" w=\"4\"/>\n</CONFIG>\n"));
    }

    void readsFilesFromOtherWriters()
    {
        // BOM, CRLF line ends, comments, single quotes, attributes in another
        // order, a literal line break inside a value.
        const QByteArray data = "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\r\n"
                                "<!-- written elsewhere -->\r\n"
                                "<CONFIG>\r\n"
                                "  <tree><options path='C:\\film\\frames\\' type='episodes'/>\r\n"
                                "  <ai title=\"a\r\nb\" date=\"46005\"></ai></tree>\r\n"
                                "</CONFIG>\r\n";
        const XmlConfig c = XmlConfig::parse(data);
        QCOMPARE(c.value(u"tree/options/type"), QStringLiteral("episodes"));
        QCOMPARE(c.value(u"tree/options/path"), QStringLiteral("C:\\film\\frames\\"));
        // The literal CRLF inside the quoted title comes back unchanged, not turned into spaces.
        QCOMPARE(c.value(u"tree/ai/title"), QStringLiteral("a\r\nb"));
        // intValue reads the attribute as a whole number; 0 is returned only when that fails.
        QCOMPARE(c.intValue(u"tree/ai/date", 0), 46005);
    }

    void typedReadsFallBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("asInt");
        // Each stored text is read as an int with fallback 99 and as a bool with both fallbacks;
        // asBool -1 means the fallback comes back both times.
        QTest::addColumn<int>("asBool"); // -1: the fallback
        QTest::newRow("number") << QStringLiteral("42") << 42 << -1;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << -1;
        // A comma fraction, a number past int and the empty string all give the fallback rather
        // than a partial parse.
        QTest::newRow("fraction") << QStringLiteral("46005,5") << 99 << -1;
        QTest::newRow("overflow") << QStringLiteral("99999999999") << 99 << -1;
        QTest::newRow("True") << QStringLiteral("True") << 99 << 1;
        // Bool reading takes False in lower case as well as the written True.
        QTest::newRow("false lower") << QStringLiteral("false") << 99 << 0;
        QTest::newRow("empty") << QString() << 99 << -1;
    }
    void typedReadsFallBack()
    {
        QFETCH(QString, stored);
        QFETCH(int, asInt);
        QFETCH(int, asBool);
        XmlConfig c;
        c.setValue(u"a/b", stored);
        QCOMPARE(c.intValue(u"a/b", 99), asInt);
        QCOMPARE(c.intValue(u"a/missing", 99), 99);
        // Reading with fallback true and then false tells a parsed value from a fallback: only a
        // recognised text gives the same answer both times.
        QCOMPARE(int(c.boolValue(u"a/b", true)), asBool < 0 ? 1 : asBool);
        QCOMPARE(int(c.boolValue(u"a/b", false)), asBool < 0 ? 0 : asBool);
    }

    void refusesMalformedDocuments_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("hello");
        QTest::newRow("other root") << QByteArray("<ROOT/>");
        QTest::newRow("truncated") << QByteArray("<CONFIG><grid version=\"3\">");
        QTest::newRow("mismatched") << QByteArray("<CONFIG><a></b></CONFIG>");
        QTest::newRow("unterminated value") << QByteArray("<CONFIG a=\"1/>");
        // A DOCTYPE is refused outright, so its entity declarations never take effect; an
        // undefined entity and the reference &#0; are refused as well.
        QTest::newRow("doctype") << QByteArray("<!DOCTYPE x [<!ENTITY a \"b\">]><CONFIG/>");
        QTest::newRow("unknown entity") << QByteArray("<CONFIG a=\"&bomb;\"/>");
        QTest::newRow("bad reference") << QByteArray("<CONFIG a=\"&#0;\"/>");
        QTest::newRow("duplicate attribute") << QByteArray("<CONFIG a=\"1\" a=\"2\"/>");
        QTest::newRow("two roots") << QByteArray("<CONFIG/><CONFIG/>");
        // The document is unclosed and 100000 levels deep; it must still end in the same
        // line-numbered error.
        QTest::newRow("deep nesting") << (QByteArray("<CONFIG>") + QByteArray("<a>").repeated(100000));
    }
    void refusesMalformedDocuments()
    {
        QFETCH(QByteArray, data);
        try {
            XmlConfig::parse(data);
            QFAIL("a malformed document was accepted");
        } catch (const Failure &f) {
            // Whatever the cause, each refusal is a Failure whose text begins with the line
            // marker.
            QVERIFY2(f.text().startsWith(QLatin1String("XML error in line")), qPrintable(f.text()));
        }
    }

    void keepsEveryCharacterOfAValue_data()
    {
        QTest::addColumn<QString>("value");
        // U+FEFF is a character of the text wherever it stands; a decoder
        // that takes it for a byte-order mark loses it.
        QTest::newRow("leading U+FEFF") << QString(QChar(0xFEFF)) + QStringLiteral("Иван");
        QTest::newRow("only U+FEFF") << QString(QChar(0xFEFF));
        QTest::newRow("two U+FEFF") << QString(2, QChar(0xFEFF));
        QTest::newRow("trailing U+FEFF") << QStringLiteral("a") + QChar(0xFEFF);
    }
    void keepsEveryCharacterOfAValue()
    {
        QFETCH(QString, value);
        XmlConfig c;
        c.setValue(u"tree/ai/title", value);
        const QByteArray bytes = c.serialize();
        const XmlConfig back = XmlConfig::parse(bytes);
        QCOMPARE(back.value(u"tree/ai/title"), value);
        QCOMPARE(back.serialize(), bytes);
        // Also when the value holds a reference, and in a file that itself
        // starts with a byte-order mark.
        const XmlConfig marked = XmlConfig::parse("\xEF\xBB\xBF<CONFIG a=\"" + value.toUtf8() + "&amp;\"/>");
        QCOMPARE(marked.value(u"a"), value + u'&');
        // A character reference to U+FEFF at the start of a value is kept too.
        QCOMPARE(XmlConfig::parse("<CONFIG a=\"&#xFEFF;x\"/>").value(u"a"), QString(QChar(0xFEFF)) + u'x');
    }

    // A value with references is decoded as if its references were replaced
    // first and the whole then read as UTF-8: malformed bytes beside a
    // reference become U+FFFD exactly where they would, and references to
    // characters beyond 16 bits give their two halves.
    void referencesDecodeLikeTheWholeValue_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("replaced"); // the references replaced by their UTF-8
        QTest::newRow("plain Cyrillic") << QByteArray("&lt;q&gt;|2,05&lt;/q&gt;Иван входит.&#13;&#10;Стоп")
                                        << QByteArray("<q>|2,05</q>Иван входит.\r\nСтоп");
        // The hex and the decimal reference must both give the same four UTF-8 bytes, which decode
        // to the surrogate pair of U+1F600.
        QTest::newRow("astral") << QByteArray("a&#x1F600;b&#128512;") << QByteArray("a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80");
        // D0 starts a two-byte form that the '&' cuts off, so it must become U+FFFD exactly as if
        // the '&' had stood there literally.
        QTest::newRow("lead byte before a reference") << QByteArray("x\xD0&amp;y") << QByteArray("x\xD0&y");
        QTest::newRow("cut three-byte form") << QByteArray("\xE2\x82&lt;\xE2\x82\xAC") << QByteArray("\xE2\x82<\xE2\x82\xAC");
        QTest::newRow("stray continuation") << QByteArray("&gt;\x80\x80&gt;") << QByteArray(">\x80\x80>");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF&quot;") << QByteArray("\xC0\xAF\"");
        // A byte-order mark inside a value is text, not a file marker, and is kept before the
        // apostrophe.
        QTest::newRow("mark then reference") << QByteArray("\xEF\xBB\xBF&apos;") << QByteArray("\xEF\xBB\xBF'");
    }
    void referencesDecodeLikeTheWholeValue()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, replaced);
        const XmlConfig c = XmlConfig::parse("<CONFIG a=\"" + raw + "\"/>");
        // Utf8Text::decode of the replaced bytes is the expected result, so reference handling
        // must not split or rejoin the surrounding byte sequences.
        QCOMPARE(c.value(u"a"), Utf8Text::decode(replaced));
    }

    void rewritingIsStable_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("name with a byte-order mark") << QByteArray("<CONFIG><\xEF\xBB\xBF a=\"1\"/></CONFIG>");
        QTest::newRow("names not UTF-8") << QByteArray("<CONFIG><a\xFF b\xFE=\"1\"/><a\xFE/></CONFIG>");
        QTest::newRow("value not UTF-8") << QByteArray("<CONFIG a=\"\xC3(\xE2\x82\"/>");
        QTest::newRow("control characters") << QByteArray("<CONFIG a=\"&#1;&#xFFFE;\x01\t\"/>");
        QTest::newRow("single quotes and markup") << QByteArray("<CONFIG a='\"&gt;>'/>");
    }
    void rewritingIsStable()
    {
        // What is read and written once reads back to the same document.
        QFETCH(QByteArray, data);
        // The first pass may rewrite odd names, invalid bytes and control characters; only the
        // second pass must change nothing.
        const QByteArray once = XmlConfig::parse(data).serialize();
        QCOMPARE(XmlConfig::parse(once).serialize(), once);
    }

    void walksElements()
    {
        const XmlConfig c = XmlConfig::parse("<CONFIG><cells><cell1 text='a'/><x/><cell1 text='b'/><cell2/></cells></CONFIG>");
        // findElement returns an element index, and the test takes a positive one as found.
        const int cells = c.findElement(u"cells");
        QVERIFY(cells > 0);
        QStringList names;
        // firstChild and nextSibling give -1 once no element is left, which ends the walk.
        for (int e = c.firstChild(cells); e >= 0; e = c.nextSibling(e))
            names << c.elementName(e) + (c.childElement(cells, c.elementName(e)) == e ? QString() : QStringLiteral("*"));
        QCOMPARE(names, (QStringList{QStringLiteral("cell1"), QStringLiteral("x"), QStringLiteral("cell1*"), QStringLiteral("cell2")}));
        // A path reaches the first element of a name.
        QCOMPARE(c.value(u"cells/cell1/text"), QStringLiteral("a"));
        QCOMPARE(c.attribute(c.childElement(cells, u"cell1"), u"text"), std::optional<QString>(QStringLiteral("a")));
        // A missing attribute gives an empty optional, not an empty string.
        QCOMPARE(c.attribute(c.childElement(cells, u"cell2"), u"text"), std::optional<QString>());
    }

    // Elements with few attributes are searched along their list, larger
    // ones through the index: both must find every attribute, refuse a
    // repeated one at the later of the two, and take new ones by setValue.
    void attributesFoundWhateverTheirNumber_data()
    {
        QTest::addColumn<int>("count");
        // Counts from 1 to 20 cover both short elements searched along their list and larger ones
        // searched through the index.
        for (int count : {1, 2, 8, 9, 20})
            QTest::newRow(qPrintable(QString::number(count))) << count;
    }
    void attributesFoundWhateverTheirNumber()
    {
        QFETCH(int, count);
        QByteArray element = "<e";
        for (int i = 0; i < count; ++i)
            element += "\n a" + QByteArray::number(i) + "='" + QByteArray::number(i * 7) + "'";
        const XmlConfig parsed = XmlConfig::parse("<CONFIG>" + element + "/></CONFIG>");
        for (int i = 0; i < count; ++i)
            QCOMPARE(parsed.intValue(QStringLiteral("e/a%1").arg(i), -1), i * 7);
        QVERIFY(!parsed.contains(u"e/a999"));
        QCOMPARE(parsed.attribute(parsed.findElement(u"e"), u"a0"), std::optional<QString>(QStringLiteral("0")));

        try {
            XmlConfig::parse("<CONFIG>" + element + "\n a0='again'/></CONFIG>");
            QFAIL("a repeated attribute was accepted");
        } catch (const Failure &f) {
            QCOMPARE(f.text(), QStringLiteral("XML error in line %1: attribute a0 given twice").arg(count + 2));
        }

        // A copy of the parsed config, so the ten new attributes join an element that came from
        // parsing.
        XmlConfig built = parsed;
        for (int i = count; i < count + 10; ++i)
            built.setValue(QStringLiteral("e/a%1").arg(i), i * 7);
        built.setValue(u"e/a0", QStringLiteral("changed"));
        const XmlConfig reread = XmlConfig::parse(built.serialize());
        // Starts at 1 because a0 was overwritten with a text that is not a number.
        for (int i = 1; i < count + 10; ++i) {
            QCOMPARE(built.intValue(QStringLiteral("e/a%1").arg(i), -1), i * 7);
            QCOMPARE(reread.intValue(QStringLiteral("e/a%1").arg(i), -1), i * 7);
        }
        QCOMPARE(reread.value(u"e/a0"), QStringLiteral("changed"));
    }

    void manyAttributesOnOneElement()
    {
        // The duplicate check must not compare every pair; a duplicate far
        // down is still found.
        QByteArray data = "<CONFIG";
        for (int i = 0; i < 50000; ++i)
            data += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
        const XmlConfig c = XmlConfig::parse(data + "/>");
        QCOMPARE(c.intValue(u"a49999", -1), 49999);
        QCOMPARE(c.intValue(u"a0", -1), 0);
        try {
            XmlConfig::parse(data + "\n a17=\"x\"/>");
            QFAIL("a repeated attribute was accepted");
        } catch (const Failure &f) {
            QCOMPARE(f.text(), QStringLiteral("XML error in line 2: attribute a17 given twice"));
        }
    }

    void refusesUtf16WithItsOwnMessage_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QString doc = QStringLiteral("<CONFIG a=\"1\"/>");
        // The QString's UTF-16 units are copied as raw bytes for the little-endian form; swapping
        // each byte pair below gives big endian.
        QByteArray le(reinterpret_cast<const char *>(doc.utf16()), doc.size() * 2);
        QTest::newRow("little endian with mark") << QByteArray("\xFF\xFE") + le;
        QTest::newRow("little endian") << le;
        QByteArray be;
        for (qsizetype i = 0; i < le.size(); i += 2)
            be += QByteArray() + le[i + 1] + le[i];
        QTest::newRow("big endian with mark") << QByteArray("\xFE\xFF") + be;
        QTest::newRow("big endian") << be;
    }
    void refusesUtf16WithItsOwnMessage()
    {
        QFETCH(QByteArray, data);
        try {
            XmlConfig::parse(data);
            QFAIL("UTF-16 was accepted");
        } catch (const Failure &f) {
            // parse throws the bare message, while load below adds the path and ": " before it.
            QCOMPARE(f.text(), Utf8Text::utf16Message());
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("utf16.rka"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        try {
            XmlConfig::load(path);
            QFAIL("UTF-16 was accepted");
        } catch (const Failure &f) {
            QCOMPARE(f.text(), path + QStringLiteral(": ") + Utf8Text::utf16Message());
        }
    }

    void saysWhatIsNotARegularFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("folder.rka"));
        const QString fifo = dir.filePath(QStringLiteral("fifo.rka"));
        QVERIFY(QDir().mkdir(folder));
        // mkfifo makes a named pipe with mode 0600; with no writer, a plain open for reading would
        // wait, which the note on load refers to.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Each message starts with the path; the folder has its own text, while the pipe and the
        // device /dev/null share one.
        const QList<QPair<QString, QString>> cases{
            {folder, folder + QStringLiteral(" — это папка, а не файл")},
            {fifo, fifo + QStringLiteral(" — не обычный файл (канал, устройство или сокет)")},
            {QStringLiteral("/dev/null"), QStringLiteral("/dev/null — не обычный файл (канал, устройство или сокет)")},
        };
        for (const auto &[path, message] : cases) {
            try {
                XmlConfig::load(path); // a pipe must not block here
                QFAIL("not a regular file, but read");
            } catch (const Failure &f) {
                QCOMPARE(f.text(), message);
            }
        }
    }

    void refusesToSaveThroughALink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere.rka"));
        const QString link = dir.filePath(QStringLiteral("scene.rka"));
        XmlConfig c;
        c.setValue(u"x/y", QStringLiteral("theirs"));
        c.save(target);
        // QFile::link makes a symbolic link here, so scene.rka points at elsewhere.rka.
        QVERIFY(QFile::link(target, link));
        c.setValue(u"x/y", QStringLiteral("ours"));
        // Saving through the link must throw, and the check after it proves the target still holds
        // its earlier value.
        QVERIFY_THROWS_EXCEPTION(Failure, c.save(link));
        QCOMPARE(XmlConfig::load(target).value(u"x/y"), QStringLiteral("theirs"));
    }

    void filesOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.rka"));
        try {
            XmlConfig::load(path);
            QFAIL("a missing file was read");
        } catch (const Failure &f) {
            // A missing file gives this text alone, without the path.
            QCOMPARE(f.text(), QStringLiteral("file doesn't exist"));
        }

        XmlConfig c;
        c.setValue(u"x/y", QStringLiteral("first"));
        c.save(path);
        c.setValue(u"x/y", QStringLiteral("second"));
        c.save(path); // replaces, leaving no temporary file behind
        QCOMPARE(XmlConfig::load(path).value(u"x/y"), QStringLiteral("second"));
        // Only a.rka is left in the directory, so neither save leaves a temporary copy behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.rka")});

        // A huge attribute within the size bound reads; past the bound the
        // file is refused before anything is parsed.
        const QString big(20 * 1024 * 1024, u'x');
        // One attribute of 20 * 1024 * 1024 characters, which must still be within the size bound.
        c.setValue(u"x/y", big);
        c.save(path);
        QCOMPARE(XmlConfig::load(path).value(u"x/y").size(), big.size());
        QFile f(path);
        // resize pads the file to one byte past XmlConfig::MaxFileSize, and load must then throw.
        QVERIFY(f.resize(XmlConfig::MaxFileSize + 1));
        QVERIFY_THROWS_EXCEPTION(Failure, XmlConfig::load(path));
    }
};

QTEST_GUILESS_MAIN(TestXmlConfig)
#include "tst_xmlconfig.moc"
