#include "commands/CommandArguments.h"

CommandArguments::CommandArguments(const QStringList &arguments, const QSet<QString> &flags,
                                   const QSet<QString> &valueOptions)
{
    for (qsizetype i = 0; i < arguments.size() && m_ok; ++i) {
        const QString &argument = arguments.at(i);
        if (flags.contains(argument) && !m_flags.contains(argument)) {
            m_flags.insert(argument);
        } else if (valueOptions.contains(argument) && !m_values.contains(argument) && i + 1 < arguments.size()) {
            m_values.insert(argument, arguments.at(++i));
        } else if (m_project.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            m_project = argument;
        } else {
            m_ok = false;
        }
    }
}
