#pragma once
// The test binary started once more to run one of its disabled tests as a helper: another instance
// of the program, working on the same folder, that a test can kill at any moment.
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QString>
#include <csignal>
#include <utility>

namespace varnel::projects_app {

// `test` is "Suite.DISABLED_Name"; `variables` are added to this process's environment.
inline void startHelper(QProcess& helper, const QString& test, const QList<std::pair<QString, QString>>& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    // The kill must end the instance itself at once, not a reaper in front of it.
    environment.insert(QStringLiteral("VARNEL_NO_CHILD_REAPER"), QStringLiteral("1"));
    helper.setProcessEnvironment(environment);
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                           QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_brief=1")});
}

inline void killHelper(QProcess& helper)
{
    // A helper that already ended has no id, and kill(0) would end this whole process group.
    if (const qint64 pid = helper.processId(); pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    helper.waitForFinished();
}

} // namespace varnel::projects_app
