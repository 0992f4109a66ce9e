#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The arguments of a headless command: a fixed number of plain arguments (the
// project file first, then what the command takes, such as a file to read),
// flags such as "--json" and options with a value such as "--out FILE".
// Anything else (an unknown option, one plain argument too many or too few,
// an option without its value, an option given twice) makes the arguments
// unusable: error() says why, and the command prints its usage.
class CommandArguments
{
public:
    CommandArguments(const QStringList &arguments, const QSet<QString> &flags, const QSet<QString> &valueOptions,
                     int plainCount = 1);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    QString project() const { return plain(0); }
    QString plain(int index) const { return m_plain.value(index); }
    bool has(const QString &flag) const { return m_flags.contains(flag); }
    bool hasValue(const QString &option) const { return m_values.contains(option); }
    QString value(const QString &option) const { return m_values.value(option); }
    // An optional whole number from `low` to `high`: true when the option is
    // absent (`number` untouched) or holds one (`number` set).
    bool intValue(const QString &option, int low, int high, int &number) const;

private:
    QString m_error;
    QStringList m_plain;
    QSet<QString> m_flags;
    QMap<QString, QString> m_values;
};
