// The script document's filter for a browser: whatever the names and texts
// hold, what comes out runs nothing (no script element, no event attribute,
// no "javascript:" anywhere) and a second pass leaves it as it is.

#include "FuzzCheck.h"
#include "script/ScriptHtmlFilter.h"

#include <QStringDecoder>

#include <cstdint>

namespace {

// Every tag of the output: the filter writes its values in double quotes
// without ">" or "\"", so a tag runs from "<" to the next ">". No attribute
// name inside one starts with "on".
bool hasEventAttribute(const QString &html)
{
    for (qsizetype open = html.indexOf(u'<'); open >= 0; open = html.indexOf(u'<', open + 1)) {
        const qsizetype close = html.indexOf(u'>', open);
        const QStringView tag = QStringView(html).mid(open, close < 0 ? html.size() - open : close - open);
        bool inValue = false;
        for (qsizetype i = 1; i + 2 < tag.size(); ++i) {
            if (tag[i] == u'"')
                inValue = !inValue;
            if (!inValue && tag[i] == u' ' && tag.mid(i + 1, 2).compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString once = ScriptHtmlFilter::filter(text);
    FUZZ_CHECK(!once.contains(QLatin1String("<script"), Qt::CaseInsensitive), text);
    FUZZ_CHECK(!once.contains(QLatin1String("javascript:"), Qt::CaseInsensitive), text);
    FUZZ_CHECK(!hasEventAttribute(once), text);
    FUZZ_CHECK(ScriptHtmlFilter::filter(once) == once, text);
    FUZZ_CHECK(ScriptHtmlFilter::filter(text) == once, text);
    // Nothing is made up: text without markup comes out as it went in, but
    // for the "<" that opens no tag and the colon of "javascript:".
    if (!text.contains(u'<') && !text.contains(QLatin1String("javascript:"), Qt::CaseInsensitive))
        FUZZ_CHECK(once == text, text);
    return 0;
}
