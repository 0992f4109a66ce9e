#include "script/ScriptDisplay.h"

#include "script/ScriptId.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

#include <algorithm>

namespace {

// An anchor becomes Marker followed by its number in two digits of base
// 4096, each written as DigitBase + digit; all in the private use area.
constexpr char16_t Marker = 0xE000;
constexpr char16_t DigitBase = 0xE100;
constexpr int DigitRange = 4096;
constexpr int MaxAnchors = DigitRange * DigitRange;

// Marker characters already in the text (typed or as character references)
// would be taken for anchors.
QString withoutMarkers(const QString &html)
{
    static const QRegularExpression reference(QStringLiteral("&#(?:0*57344|[xX]0*[eE]000);"));
    QString out = html;
    out.replace(QChar(Marker), QChar(QChar::ReplacementCharacter));
    out.replace(reference, QString(QChar(QChar::ReplacementCharacter)));
    return out;
}

// Replaces each empty named anchor by its marker and drops id attributes.
QString markAnchors(const QString &html, QStringList &names)
{
    static const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"<>]*)\"></a>"));
    static const QRegularExpression id(QStringLiteral("(<[A-Za-z][^<>]*?)\\s+id=\"[^\"<>]*\""));
    QString out;
    out.reserve(html.size());
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (names.size() >= MaxAnchors)
            continue; // more than any script holds: the rest stay unnamed
        const int k = int(names.size());
        out += QChar(Marker);
        out += QChar(char16_t(DigitBase + k / DigitRange));
        out += QChar(char16_t(DigitBase + k % DigitRange));
        names.append(m.captured(1));
    }
    out += QStringView(html).mid(last);
    out.replace(id, QStringLiteral("\\1"));
    return out;
}

int digit(QChar c)
{
    const int d = int(c.unicode()) - DigitBase;
    return d >= 0 && d < DigitRange ? d : -1;
}

} // namespace

QFont ScriptDisplay::defaultFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

void ScriptDisplay::blockResources(QTextDocument &document)
{
    // A valid but empty answer: the document asks nobody else, not even the
    // file system, and shows a missing image.
    document.setResourceProvider([](const QUrl &) { return QVariant(QByteArray()); });
}

ScriptDisplay ScriptDisplay::fromHtml(const QString &html)
{
    ScriptDisplay display;
    display.document = std::make_unique<QTextDocument>();
    QTextDocument &doc = *display.document;
    blockResources(doc);
    doc.setDefaultFont(defaultFont());
    doc.setUndoRedoEnabled(false);

    QStringList names;
    doc.setHtml(markAnchors(withoutMarkers(html), names));

    // Find the markers (Qt may drop some, inside comments for instance).
    struct Found
    {
        int position;
        int length;
        int index;
    };
    std::vector<Found> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] != QChar(Marker))
                continue;
            const int high = i + 1 < text.size() ? digit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? digit(text[i + 2]) : -1;
            const int index = high >= 0 && low >= 0 ? high * DigitRange + low : -1;
            const int length = index >= 0 ? 3 : 1;
            found.push_back({block.position() + i, length, index});
            i += length - 1;
        }
    }

    // Remove them from the end, so earlier positions stay put; the anchor's
    // place is where its marker began, less what was removed before it.
    QTextCursor cursor(&doc);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    int removed = 0;
    for (const Found &f : found) {
        if (f.index >= 0 && f.index < names.size())
            display.anchors.push_back({f.position - removed, names[f.index]});
        removed += f.length;
    }
    return display;
}

const ScriptDisplay::Anchor *ScriptDisplay::find(const QString &name) const
{
    for (const Anchor &anchor : anchors)
        if (anchor.name == name)
            return &anchor;
    return nullptr;
}

const ScriptDisplay::Anchor *ScriptDisplay::scriptAnchorAt(int position) const
{
    auto it = std::upper_bound(anchors.begin(), anchors.end(), position,
                               [](int p, const Anchor &a) { return p < a.position; });
    while (it != anchors.begin()) {
        --it;
        if (ScriptId::parse(it->name))
            return &*it;
    }
    return nullptr;
}
