#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <vector>

class QJsonObject;
class QJsonValue;
class QTextStream;

// Writes one JSON document front to back, laid out as QJsonDocument's
// indented form (four spaces a level, "key": value), keeping only the
// nesting, so that a document of any size never has to exist in memory as a
// whole. The text is gathered as UTF-8 into one reused block and handed on a
// block at a time: a stream write per token costs more than the text itself,
// and a fresh buffer per block costs its page faults. A stream on a device
// that writes plain UTF-8 gets the block's bytes straight on its device.
class JsonWriter
{
public:
    // How an empty array or object looks: "[]", or the open form
    // QJsonDocument writes ("[", a line break, the closing bracket indented).
    enum class EmptyContainers { Compact, Open };

    explicit JsonWriter(QTextStream &out, EmptyContainers empty = EmptyContainers::Compact);
    ~JsonWriter();
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    // `key` names the member inside an object; it is ignored inside an
    // array and at the top.
    void beginObject(const char *key = nullptr) { open(key, '{'); }
    void endObject() { close('}'); }
    void beginArray(const char *key = nullptr) { open(key, '['); }
    void endArray() { close(']'); }
    void value(const char *key, const QString &text);
    void value(const char *key, qint64 number);
    void value(const char *key, int number) { value(key, qint64(number)); }
    // Any value built with Qt's JSON classes, members in their own order.
    void value(const char *key, const QJsonValue &json);

    // A whole document: writes `object` and ends it.
    void document(const QJsonObject &object);

    // Hands the gathered text to the stream and flushes it.
    void flush();

private:
    void item(QStringView key, bool hasKey);
    void item(const char *key);
    void open(const char *key, char bracket);
    void openNamed(QStringView key, bool hasKey, char bracket);
    void close(char bracket);
    void indent();
    void string(QStringView text);
    void utf8(QStringView text);
    void json(const QString &key, bool hasKey, const QJsonValue &value);
    void spill();

    QTextStream &m_out;
    EmptyContainers m_empty;
    // Stateless: text is only ever cut between whole strings, and a lone
    // surrogate becomes U+FFFD where it stands, as the stream would write it.
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_block;
    std::vector<bool> m_first; // per open bracket: nothing written in it yet
};
