#include "base/JsonWriter.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QTextStream>

#include <cmath>

namespace {

// Text gathered before it goes to the stream.
constexpr qsizetype BlockSize = 64 * 1024;

} // namespace

JsonWriter::JsonWriter(QTextStream &out, EmptyContainers empty) : m_out(out), m_empty(empty)
{
    m_block.reserve(BlockSize + 1024);
}

JsonWriter::~JsonWriter()
{
    if (!m_block.isEmpty())
        m_out << m_block;
}

void JsonWriter::value(const char *key, const QString &text)
{
    item(key);
    string(text);
}

void JsonWriter::value(const char *key, qint64 number)
{
    item(key);
    m_block += QString::number(number);
}

void JsonWriter::value(const char *key, const QJsonValue &json)
{
    this->json(key ? QString::fromUtf8(key) : QString(), key != nullptr, json);
}

void JsonWriter::document(const QJsonObject &object)
{
    json(QString(), false, QJsonValue(object));
    flush();
}

void JsonWriter::flush()
{
    m_out << m_block;
    m_block.clear();
    m_out.flush();
}

void JsonWriter::item(const char *key)
{
    item(key ? QString::fromUtf8(key) : QString(), key != nullptr);
}

void JsonWriter::item(const QString &key, bool hasKey)
{
    if (m_first.empty())
        return;
    if (!m_first.back())
        m_block += u',';
    m_first.back() = false;
    m_block += u'\n';
    indent();
    if (hasKey) {
        string(key);
        m_block += QLatin1String(": ");
    }
}

void JsonWriter::open(const char *key, char16_t bracket)
{
    openNamed(key ? QString::fromUtf8(key) : QString(), key != nullptr, bracket);
}

void JsonWriter::openNamed(const QString &key, bool hasKey, char16_t bracket)
{
    item(key, hasKey);
    m_block += QChar(bracket);
    m_first.push_back(true);
}

void JsonWriter::close(char16_t bracket)
{
    const bool empty = m_first.back();
    m_first.pop_back();
    if (!empty || m_empty == EmptyContainers::Open) {
        m_block += u'\n';
        indent();
    }
    m_block += QChar(bracket);
    if (m_first.empty()) {
        m_block += u'\n';
        flush();
    } else if (m_block.size() >= BlockSize) {
        spill();
    }
}

void JsonWriter::indent()
{
    m_block += QString(qsizetype(4 * m_first.size()), u' ');
}

void JsonWriter::string(const QString &text)
{
    m_block += u'"';
    // Runs of plain characters are copied whole; only the few that need an
    // escape are looked at one by one.
    const QChar *begin = text.constData();
    const QChar *const end = begin + text.size();
    const QChar *run = begin;
    for (const QChar *c = begin; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\')
            continue;
        m_block.append(run, c - run);
        run = c + 1;
        switch (u) {
        case u'"': m_block += QLatin1String("\\\""); break;
        case u'\\': m_block += QLatin1String("\\\\"); break;
        case u'\b': m_block += QLatin1String("\\b"); break;
        case u'\f': m_block += QLatin1String("\\f"); break;
        case u'\n': m_block += QLatin1String("\\n"); break;
        case u'\r': m_block += QLatin1String("\\r"); break;
        case u'\t': m_block += QLatin1String("\\t"); break;
        default: m_block += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        }
    }
    m_block.append(run, end - run);
    m_block += u'"';
}

void JsonWriter::json(const QString &key, bool hasKey, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        openNamed(key, hasKey, u'{');
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            json(it.key(), true, it.value());
        close(u'}');
        return;
    }
    case QJsonValue::Array: {
        openNamed(key, hasKey, u'[');
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            json(QString(), false, element);
        close(u']');
        return;
    }
    default:
        break;
    }
    item(key, hasKey);
    switch (value.type()) {
    case QJsonValue::Bool:
        m_block += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        break;
    case QJsonValue::Double: {
        // As QJsonDocument writes numbers: integers as such, other numbers
        // in the shortest form that reads back the same, non-finite ones as
        // null.
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger())
            m_block += QString::number(number.toInteger());
        else if (std::isfinite(number.toDouble()))
            m_block += QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
        else
            m_block += QLatin1String("null");
        break;
    }
    case QJsonValue::String:
        string(value.toString());
        break;
    default:
        m_block += QLatin1String("null");
        break;
    }
}

void JsonWriter::spill()
{
    m_out << m_block;
    m_block.clear();
}
