#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The error type thrown by core operations. Its text is what a handler shows
// after its prefix, so it is written for the user.
class Failure : public std::exception
{
public:
    explicit Failure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};
