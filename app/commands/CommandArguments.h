#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The arguments of a headless command: one project file, flags such as
// "--json" and options with a value such as "--out FILE". Anything else (an
// unknown option, a second project, an option without its value, an option
// given twice) makes the arguments unusable, and the command prints its usage.
class CommandArguments
{
public:
    CommandArguments(const QStringList &arguments, const QSet<QString> &flags, const QSet<QString> &valueOptions);

    bool ok() const { return m_ok && !m_project.isEmpty(); }
    const QString &project() const { return m_project; }
    bool has(const QString &flag) const { return m_flags.contains(flag); }
    QString value(const QString &option) const { return m_values.value(option); }

private:
    bool m_ok = true;
    QString m_project;
    QSet<QString> m_flags;
    QMap<QString, QString> m_values;
};
