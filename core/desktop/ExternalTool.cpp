/*
 * Runs one external program to the end in the stored environment. A failed start, a timeout, or a
 * crashed or non-zero exit each leaves Run::ok false, with a problem text for the user.
 */
#include "desktop/ExternalTool.h"

#include <QProcess>

ExternalTool::Run ExternalTool::run(const QString &program, const QStringList &arguments) const
{
    Run run;
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        run.problem = tr("%1: не запускается (%2)").arg(program, process.errorString());
        return run;
    }
    // With standard input closed, a tool that reads it gets end of input at once instead of
    // waiting out the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.problem = tr("%1: не завершилась за отведённое время").arg(program);
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        run.problem = tr("%1: код завершения %2").arg(program, QString::number(process.exitCode()))
                      + (said.isEmpty() ? QString() : QStringLiteral(": ") + said.left(500));
        return run;
    }
    run.ok = true;
    return run;
}
