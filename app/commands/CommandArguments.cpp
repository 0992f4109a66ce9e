/*
 * Reads the arguments once from left to right and stops at the first error. Flags and value
 * options must match exactly, any other word starting with "--" is rejected, and the remaining
 * words fill the plain slots in order. After the loop, too few plain arguments becomes an error
 * that names the last one found.
 */
#include "commands/CommandArguments.h"

CommandArguments::CommandArguments(const QStringList &arguments, const QSet<QString> &flags,
                                   const QSet<QString> &valueOptions, int plainCount)
{
    for (qsizetype i = 0; i < arguments.size() && m_error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (flags.contains(argument)) {
            if (m_flags.contains(argument))
                m_error = QStringLiteral("%1 given twice").arg(argument);
            m_flags.insert(argument);
        } else if (valueOptions.contains(argument)) {
            if (m_values.contains(argument))
                m_error = QStringLiteral("%1 given twice").arg(argument);
            else if (i + 1 >= arguments.size())
                m_error = QStringLiteral("%1 needs a value").arg(argument);
            else
                m_values.insert(argument, arguments.at(++i));
        } else if (argument.startsWith(QLatin1String("--"))) {
            m_error = QStringLiteral("unknown option %1").arg(argument);
        } else if (m_plain.size() < plainCount) {
            m_plain.append(argument);
        } else {
            m_error = QStringLiteral("one argument too many: \"%1\"").arg(argument);
        }
    }
    // For example, plainCount 2 with only "p.rka" given reports an argument missing after "p.rka";
    // with no plain argument at all, the project file is reported missing.
    if (m_error.isEmpty() && m_plain.size() < plainCount)
        m_error = m_plain.isEmpty() ? QStringLiteral("the project file is missing")
                                    : QStringLiteral("an argument is missing after \"%1\"").arg(m_plain.last());
}

bool CommandArguments::intValue(const QString &option, int low, int high, int &number) const
{
    if (!hasValue(option))
        return true;
    bool ok = false;
    const int v = value(option).toInt(&ok);
    // A value that is not a number, or is outside low..high, returns false and leaves number
    // unchanged.
    if (!ok || v < low || v > high)
        return false;
    number = v;
    return true;
}
