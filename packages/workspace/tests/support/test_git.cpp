/*
 * Runs the git command line and blocks until it ends. The repository helpers are short sequences
 * of runGit calls, so the first step that fails throws and the later ones do not run.
 */
#include "workspace/tests/support/test_git.h"

#include <QDir>
#include <QProcess>
#include <stdexcept>

namespace varnel::workspace::testing {

QByteArray runGit(const QString& directory, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("git"), arguments);
    // A git that cannot start, runs past 20 seconds, crashes or exits with a non-zero code ends up
    // here.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(("git " + arguments.join(u' ') + " failed: ").toStdString() + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

void initRepository(const QString& directory)
{
    QDir().mkpath(directory);
    runGit(directory, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
    runGit(directory, {QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Test")});
    runGit(directory, {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("test@example.com")});
    // The repository's own setting wins over the user's global one, so commits need no signing
    // key.
    runGit(directory, {QStringLiteral("config"), QStringLiteral("commit.gpgsign"), QStringLiteral("false")});
}

void commitAll(const QString& directory, const QString& message)
{
    runGit(directory, {QStringLiteral("add"), QStringLiteral("-A")});
    runGit(directory, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message});
}

} // namespace varnel::workspace::testing
