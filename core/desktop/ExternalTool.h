#pragma once

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the desktop's command-line tools (xdg-mime, update-mime-database...)
// in a given environment and waits for them, with a time limit.
class ExternalTool
{
    Q_DECLARE_TR_FUNCTIONS(ExternalTool)

public:
    static constexpr int TimeoutMs = 60000;

    struct Run
    {
        bool ok = false;
        QString output;  // standard output, trimmed
        QString problem; // when not ok: what went wrong, for the user
    };

    explicit ExternalTool(QProcessEnvironment environment) : m_environment(std::move(environment)) {}
    const QProcessEnvironment &environment() const { return m_environment; }

    Run run(const QString &program, const QStringList &arguments) const;

private:
    QProcessEnvironment m_environment;
};
