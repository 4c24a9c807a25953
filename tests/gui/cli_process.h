#pragma once
// domora-cli of this build run as a process, for comparing a window with what the command
// prints on the same plan.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace {

// Standard output of the command; a failure is reported on the test's log.
inline QByteArray domoraCliOutput(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(DOMORA_BINARY_DIR "/src/cli/domora-cli"), args);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
        qWarning("domora-cli %s: %s", qPrintable(args.join(' ')),
                 cli.readAllStandardError().constData());
    return cli.readAllStandardOutput();
}

inline QJsonObject domoraCliJson(const QStringList& args) {
    return QJsonDocument::fromJson(domoraCliOutput(args)).object();
}

} // namespace
