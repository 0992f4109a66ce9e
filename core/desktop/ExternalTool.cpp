#include "desktop/ExternalTool.h"

#include <QProcess>

ExternalTool::Run ExternalTool::run(const QString &program, const QStringList &arguments) const
{
    Run run;
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        run.problem = program + QStringLiteral(": не запускается (") + process.errorString() + QLatin1Char(')');
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.problem = program + QStringLiteral(": не завершилась за отведённое время");
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        run.problem = program + QStringLiteral(": код завершения ") + QString::number(process.exitCode())
                      + (said.isEmpty() ? QString() : QStringLiteral(": ") + said.left(500));
        return run;
    }
    run.ok = true;
    return run;
}
