// The script document as written for a browser: hostile markup typed into
// names and frame texts is taken out, formatting stays, the program's own
// document passes unchanged, and a second pass changes nothing.
#include "SmallProject.h"
#include "script/ScriptDocument.h"
#include "script/ScriptHtmlFilter.h"

#include <QTemporaryDir>
#include <QtTest>

// The class runs as a Qt Test object: each private slot is one test, and a slot ending in _data
// supplies rows to the slot of the same name, which is then called once per row.
class TestScriptHtmlFilter : public QObject
{
    Q_OBJECT

    static void row(const char *name, const char *input, const char *expected)
    {
        // Both strings are converted from UTF-8, so the Cyrillic text in the rows reaches the
        // filter as the same characters. In formattingStays the HTML itself is passed as the row
        // name.
        QTest::newRow(name) << QString::fromUtf8(input) << QString::fromUtf8(expected);
    }

private Q_SLOTS:
    void hostileMarkupGoes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        row("script", "<script>alert(1)</script>текст", "текст");
        row("script in capitals with source", "<SCRIPT src=x></SCRIPT>a", "a");
        row("script never closed", "a<script>alert(1)", "a");
        // The inner script element is removed whole, and the pieces around it do not join into a
        // new script tag: what is left is plain text, and its '>' is kept as written.
        row("script split by a tag", "<scr<script>ipt>alert(1)</script>", "ipt>alert(1)");
        row("image with error handler", "<img src=x onerror=alert(1)>", "");
        // Event attributes are removed in any letter case, including after a newline or a '/',
        // while other attributes such as class stay.
        row("event attribute", "<p onclick=\"alert(1)\" class=\"q3\">x</p>", "<p class=\"q3\">x</p>");
        row("event attribute after a newline", "<p\nONMOUSEOVER=x>t", "<p>t");
        row("event attribute after a slash", "<p/onclick=alert(1)>t", "<p>t");
        row("script link", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>");
        row("outside link", "<a href=\"http://example.com/\">x</a>", "<a>x</a>");
        // A link keeps its href only when it points inside the document, as "#12" does in
        // formattingStays. With two hrefs the first one decides, so the second, in-document href
        // is dropped too.
        row("first of two links counts", "<a href=\"javascript:y\" href=\"#x\">t</a>", "<a>t</a>");
        // Frames, objects, embeds, links, base, meta and forms are dropped together with their
        // content, not just their tags.
        row("frame", "<iframe src=\"http://x/\"></iframe>y", "y");
        row("object with embed", "<object data=x><embed src=y></object>z", "z");
        row("embed", "<embed src=y>z", "z");
        row("style sheet link", "<link rel=stylesheet href=x>", "");
        row("base", "<base href=http://x/>t", "t");
        row("refresh", "<meta http-equiv=refresh content=\"0;url=http://x/\">", "");
        row("form", "<form action=x><input name=q></form>t", "t");
        // A style element is dropped when it loads anything. A style attribute is dropped when it
        // holds url or expression, even when url is spelled through a CSS escape or an HTML
        // entity.
        row("import", "<style>@import 'x.css';</style>t", "t");
        row("rule loading a picture", "<style>p{background:url(x.png)}</style>t", "t");
        row("style url", "<span style=\"background:url(x.png)\">t</span>", "<span>t</span>");
        row("style expression", "<span style=\"width:expression(alert(1))\">t</span>", "<span>t</span>");
        row("style escape", "<span style=\"background:u\\72l(x)\">t</span>", "<span>t</span>");
        row("style entity", "<span style=\"background:u&#114;l(x)\">t</span>", "<span>t</span>");
        row("svg", "<svg onload=alert(1)><circle/></svg>t", "t");
        row("comment", "<!-- <script>x</script> -->t", "t");
        row("comment ended the other way", "<!-- x --!>t", "t");
        // The single-quoted value is read as one value, so the script inside it never becomes a
        // tag. The b tag loses the attribute and keeps its text.
        row("quote breaking out of an attribute", "<b title='\"><script>x</script>'>t</b>", "<b>t</b>");
        row("raw text holding a tag", "<textarea><script>x</script></textarea>t", "t");
        // noscript and its content are dropped up to the first "</noscript>", even one inside a
        // quoted value. The img after it is then read as a tag and dropped, so only the quote and
        // '>' that follow it stay as text.
        row("end tag inside an attribute", "<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>",
            "\">");
        // An id holding a scheme is dropped. Plain ids such as "2_0" and "2-0" are kept in
        // formattingStays.
        row("scheme in an id", "<p id=\"javascript:x\">t</p>", "<p>t</p>");
        // In plain text, the colon after "javascript" in any letter case becomes &#58;. The
        // Cyrillic word between is left as it is.
        row("scheme in the text", "javascript:alert(1) и JavaScript:", "javascript&#58;alert(1) и JavaScript&#58;");
        // The check runs on the text left after tags are removed: "javascript" and ":" meet only
        // once <x> is gone, and that colon is still escaped.
        row("scheme joined across a dropped tag", "javascript<x>:y", "javascript&#58;y");
        // Neither "< " nor "<3" opens a tag, so both are written as &lt;.
        row("less-than in the text", "1 < 2 <3", "1 &lt; 2 &lt;3");
        // A tag still open at the end of the input is dropped together with everything after it,
        // as the next row shows with its trailing "u".
        row("tag cut off by the end", "t<b", "t");
        row("quote never closed", "t<p title=\"x>u", "t");
        row("processing instruction", "<?xml-stylesheet href=x?>t", "t");
        // After plaintext, everything is dropped, including formatting tags that would otherwise
        // be kept.
        row("everything after plaintext", "a<plaintext><b>b</b>", "a");
    }
    // Each row is filtered twice. The first result must equal the expected text, and filtering
    // that result again must give it back unchanged.
    void hostileMarkupGoes()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString once = ScriptHtmlFilter::filter(input);
        QCOMPARE(once, expected);
        QCOMPARE(ScriptHtmlFilter::filter(once), once);
    }

    void formattingStays_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const char *kept[] = {
            "<b>жирный</b> <i>курсив</i> <u>подчёркнутый</u> <s>зачёркнутый</s><br />",
            "<p class=\"q3\" id=\"2_0\"><a name=\"2_0\"></a><i class=\"q2\" id=\"2-0\">1,00</i><br />текст</p>",
            "<font color=\"red\" face=\"Courier New\" size=\"3\">t</font>",
            "<span class=\"q4\">красный</span><span style=\"color:#0000ff;font-weight:bold\">синий</span>",
            "<span style=\"color:rgb(255, 0, 0)\">t</span>",
            "H<sub>2</sub>O x<sup>2</sup>",
            "<h1>Глава</h1><h3 align=\"center\">Сцена</h3>",
            "<ul><li>один</li></ul><ol start=\"3\"><li>три</li></ol>",
            "<table border=\"1\" cellpadding=\"2\"><tr><th colspan=\"2\">a</th></tr><tr><td>b</td><td>c</td></tr></table>",
            "<p class=\"q2\"><a href=\"#12\">К началу сцены</a></p>",
            "<style type=\"text/css\">.q4{color:#ff0000;}</style>",
            "<!DOCTYPE html><html><head></head><body></body></html>",
            "a &amp; b &lt;c&gt; &#1046;",
        };
        // Each of these strings is its own row name, input and expected output. The filter must
        // give it back exactly, including entities that are already escaped and a style sheet that
        // loads nothing.
        for (const char *html : kept)
            row(html, html, html);
        // Kept tags are written in one form.
        row("capitals", "<B>t</B>", "<b>t</b>");
        row("unquoted value", "<p class=q3>t</p>", "<p class=\"q3\">t</p>");
        row("single quotes", "<font color='red'>t</font>", "<font color=\"red\">t</font>");
        row("closing slash", "a<br/>b", "a<br />b");
        // The doctype is rewritten in a single spelling, whatever case it came in.
        row("doctype", "<!doctype HTML>t", "<!DOCTYPE html>t");
        // An unknown tag loses only its tags, unlike script or iframe, whose content goes with
        // them.
        row("unknown tag, its text stays", "<marquee>бегущая</marquee>", "бегущая");
    }
    // The same two checks as hostileMarkupGoes: the normalized form must also be a fixed point of
    // the filter.
    void formattingStays()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString once = ScriptHtmlFilter::filter(input);
        QCOMPARE(once, expected);
        QCOMPARE(ScriptHtmlFilter::filter(once), once);
    }

    // The program's own document, with the markup a user may type for
    // formatting, is written as it is shown.
    void builtDocumentPassesUnchanged()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        // The part name holds markup, so user-typed tags reach the built document through a
        // heading as well as through frame text.
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть <b>1</b>")), QStringLiteral("Эпизод1"));
        // The first frame's text holds a CR LF and a span; the second holds an i element and a
        // bare '&'.
        p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("a.rka"),
                {SmallProject::frame(QStringLiteral("2,12"),
                                     QStringLiteral("Иван <span class=\"q4\">входит</span>\r\nпауза")),
                 SmallProject::frame(QStringLiteral("0,20"), QStringLiteral("<i>уходит</i> & молчит"))});
        p.save();
        // nodesOf flattens the tree into the node list that build takes. Only the html of the
        // result is used here.
        const QString html = ScriptDocument::build(ScriptDocument::nodesOf(p.tree), p.frames, false).html;
        // Before filtering, this confirms that the build turned the CR LF into "<br />" and kept
        // the span.
        QVERIFY(html.contains(QStringLiteral("<span class=\"q4\">входит</span><br />пауза")));
        // An exact match means every tag and attribute the build writes is already in the form the
        // filter keeps and writes.
        QCOMPARE(ScriptHtmlFilter::filter(html), html);
    }
};

// The macro supplies main() with a non-GUI application object. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestScriptHtmlFilter)
#include "tst_scripthtmlfilter.moc"
