/*
 * Writes JSON text token by token into m_block, tracking nesting in m_first, one flag per open
 * bracket that says whether anything was written in it yet. The public begin/end/value calls and
 * the recursive json() for Qt values all go through item() for the comma, line break, indent and
 * key, then append the token itself. The block goes to the stream through spill() when a nested
 * container closes with at least BlockSize bytes gathered, and through flush() when the outermost
 * bracket closes.
 */
#include "base/JsonWriter.h"

#include <QCborValue>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Text gathered before it goes to the stream.
constexpr qsizetype BlockSize = 64 * 1024;

// The escape of a character JSON does not allow bare in a string, or null.
const char *escapeOf(char16_t u)
{
    switch (u) {
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    case u'\b': return "\\b";
    case u'\f': return "\\f";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    case u'\t': return "\\t";
    default: return nullptr;
    }
}

// Characters at or above 0x20 other than the quote and backslash, non-ASCII included, are written
// bare as UTF-8.
bool needsEscape(char16_t u) { return u < 0x20 || u == u'"' || u == u'\\'; }

void appendEscape(QByteArray &out, char16_t u)
{
    if (const char *named = escapeOf(u)) {
        out += named;
        return;
    }
    static const char hex[] = "0123456789abcdef";
    const char code[] = {'\\', 'u', '0', '0', hex[(u >> 4) & 0xF], hex[u & 0xF]};
    out.append(code, sizeof code);
}

} // namespace

JsonWriter::JsonWriter(QTextStream &out, EmptyContainers empty) : m_out(out), m_empty(empty)
{
    // The slack beyond BlockSize is there because the size is checked only after a container
    // closes, so the block usually runs past BlockSize before it is spilled.
    m_block.reserve(BlockSize + 1024);
}

JsonWriter::~JsonWriter()
{
    // Hands on what is left but does not flush the stream itself.
    if (!m_block.isEmpty())
        spill();
}

void JsonWriter::value(const char *key, const QString &text)
{
    item(key);
    string(text);
}

void JsonWriter::value(const char *key, qint64 number)
{
    item(key);
    char digits[24];
    // 24 bytes hold the longest qint64, "-9223372036854775808", which is 20 characters, so
    // to_chars cannot run out of room.
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    m_block.append(digits, written.ptr - digits);
}

void JsonWriter::value(const char *key, const QJsonValue &json)
{
    // A null key means no key at all.
    this->json(key ? QString::fromUtf8(key) : QString(), key != nullptr, json);
}

void JsonWriter::document(const QJsonObject &object)
{
    // Closing the top-level object already adds the final line break and flushes; the second
    // flush() has nothing left to send.
    json(QString(), false, QJsonValue(object));
    flush();
}

void JsonWriter::flush()
{
    spill();
    m_out.flush();
}

void JsonWriter::item(const char *key)
{
    // At the top, outside any bracket, a value has no comma, line break, indent or key before it.
    if (m_first.empty())
        return;
    // The separator and indent come from the other overload; the key is then copied byte by byte,
    // so it is not converted through UTF-16.
    item(QStringView(), false);
    if (!key)
        return;
    // Keys are the program's own names: copied as they are, escaped only
    // where JSON asks it.
    m_block += '"';
    for (const char *c = key; *c; ++c) {
        // Bytes are widened through uchar, so UTF-8 bytes of non-ASCII letters (0x80 and up) are
        // not taken for control characters and are copied unchanged.
        if (needsEscape(uchar(*c)))
            appendEscape(m_block, uchar(*c));
        else
            m_block += *c;
    }
    m_block += "\": ";
}

void JsonWriter::item(QStringView key, bool hasKey)
{
    if (m_first.empty())
        return;
    // Every item except the first in its bracket is preceded by a comma.
    if (!m_first.back())
        m_block += ',';
    m_first.back() = false;
    m_block += '\n';
    indent();
    if (hasKey) {
        string(key);
        m_block += ": ";
    }
}

void JsonWriter::open(const char *key, char bracket)
{
    item(key);
    m_block += bracket;
    m_first.push_back(true);
}

void JsonWriter::openNamed(QStringView key, bool hasKey, char bracket)
{
    item(key, hasKey);
    m_block += bracket;
    m_first.push_back(true);
}

void JsonWriter::close(char bracket)
{
    // True when nothing was written since the bracket opened: Compact then gives "[]", while Open
    // gives "[", a line break, the indent of the outer level and "]".
    const bool empty = m_first.back();
    m_first.pop_back();
    if (!empty || m_empty == EmptyContainers::Open) {
        m_block += '\n';
        indent();
    }
    m_block += bracket;
    // Back at the top, the document is complete: it ends with a line break and everything goes to
    // the stream.
    if (m_first.empty()) {
        m_block += '\n';
        flush();
    } else if (m_block.size() >= BlockSize) {
        spill();
    }
}

void JsonWriter::indent()
{
    static constexpr char spaces[] = "                                                                ";
    // Four spaces per open bracket, copied at most 64 at a time; depth 20 means 80 spaces, written
    // as 64 and then 16.
    for (qsizetype left = qsizetype(4 * m_first.size()); left > 0; left -= qsizetype(sizeof spaces - 1))
        m_block.append(spaces, std::min(left, qsizetype(sizeof spaces - 1)));
}

void JsonWriter::utf8(QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype at = m_block.size();
    // requiredSpace gives an upper bound on the encoded size; the block is grown by that much, and
    // then cut back to where the encoder actually stopped.
    m_block.resize(at + m_encoder.requiredSpace(text.size()));
    char *const end = m_encoder.appendToBuffer(m_block.data() + at, text);
    m_block.truncate(end - m_block.constData());
}

void JsonWriter::string(QStringView text)
{
    m_block += '"';
    // Runs of plain characters are encoded whole; only the few that need an
    // escape are looked at one by one.
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *run = begin;
    // For a"b, "a" is encoded as one run, \" is appended, the run restarts after the quote, and
    // the final utf8 call writes "b".
    for (const char16_t *c = begin; c != end; ++c) {
        if (!needsEscape(*c))
            continue;
        utf8(QStringView(run, c));
        appendEscape(m_block, *c);
        run = c + 1;
    }
    utf8(QStringView(run, end));
    m_block += '"';
}

void JsonWriter::json(const QString &key, bool hasKey, const QJsonValue &value)
{
    // Objects and arrays open a bracket and recurse over their members, so each nested value gets
    // its own comma, indent and key through item().
    switch (value.type()) {
    case QJsonValue::Object: {
        openNamed(key, hasKey, '{');
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            json(it.key(), true, it.value());
        close('}');
        return;
    }
    case QJsonValue::Array: {
        openNamed(key, hasKey, '[');
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            json(QString(), false, element);
        close(']');
        return;
    }
    default:
        break;
    }
    item(key, hasKey);
    switch (value.type()) {
    case QJsonValue::Bool:
        m_block += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double: {
        // As QJsonDocument writes numbers: integers as such, other numbers
        // in the shortest form that reads back the same, non-finite ones as
        // null.
        const QCborValue number = QCborValue::fromJsonValue(value);
        // A double with no fractional part and within the integer range comes back as an integer
        // here, so 3.0 is written as 3.
        if (number.isInteger())
            m_block += QByteArray::number(number.toInteger());
        else if (std::isfinite(number.toDouble()))
            m_block += QByteArray::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
        else
            m_block += "null";
        break;
    }
    case QJsonValue::String:
        string(value.toString());
        break;
    default:
        // Null and Undefined both come out as null.
        m_block += "null";
        break;
    }
}

void JsonWriter::spill()
{
    if (m_block.isEmpty())
        return;
    // The stream keeps what was written to it before; it goes out first.
    QIODevice *const device = m_out.device();
    // The bytes go straight to the device only when the stream would have written exactly those
    // bytes (UTF-8, no byte order mark, no field padding). The stream's own buffer is flushed
    // first so that its earlier text stays ahead of the block.
    if (device && m_out.encoding() == QStringConverter::Utf8 && !m_out.generateByteOrderMark()
        && m_out.fieldWidth() == 0) {
        m_out.flush();
        device->write(m_block);
    } else {
        // In every other case the stream encodes the text itself, at the cost of decoding the
        // block back to UTF-16.
        m_out << QString::fromUtf8(m_block);
    }
    m_block.truncate(0); // keeps its capacity for the next block
}
