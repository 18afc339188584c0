/*
 * Runs the shell named by SHELL with a command that prints PATH between two markers, then cuts the
 * PATH out of the collected output. run() filters the host environment, starts the shell, gathers
 * its output and waits for the exit under the time bound. Only an exit within the bound leads on
 * to pathFromOutput.
 */
#include "toolchain/launcher/login_shell_path_probe.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/process_start_error.h"
#include "toolchain/launcher/environment_whitelist.h"
#include "toolchain/launcher/exit_within.h"
#include "toolchain/launcher/io_launched_process.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <csignal>
#include <unistd.h>

namespace varnel::toolchain {

Q_LOGGING_CATEGORY(lcProbe, "varnel.launcher.probe")

QString LoginShellPathProbe::command()
{
    // The shell's own quotes keep a PATH with blanks in one piece, and %s keeps percent signs
    // inside it from being read as formats.
    return QStringLiteral(R"(printf "__VARNEL_PATH_BEGIN__%s__VARNEL_PATH_END__" "$PATH")");
}

LoginShellPathProbe::LoginShellPathProbe(core::EnvironmentMap hostEnvironment, core::DesktopPlatform platform,
                                         varnel::TimerSource& timers)
    : hostEnvironment_(std::move(hostEnvironment)), platform_(platform), timers_(timers) {}

std::optional<QString> LoginShellPathProbe::pathFromOutput(const QString& output)
{
    // Shortest match, and the dot stops at every line terminator.
    static const QRegularExpression marked(
        QStringLiteral("__VARNEL_PATH_BEGIN__([^\\n\\r\\x{2028}\\x{2029}]*?)__VARNEL_PATH_END__"));
    const auto match = marked.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    const QString path = match.captured(1);
    // An empty PATH still matches the markers, but holds no slash and so counts as none.
    if (!path.contains(QLatin1Char('/')))
        return std::nullopt;
    return path;
}

QCoro::Task<std::optional<QString>> LoginShellPathProbe::run()
{
    // Untrimmed on purpose: a SHELL with stray blanks names no file and so gives no PATH.
    const std::optional<QString> shell = hostEnvironment_.value(QStringLiteral("SHELL"));
    if (!shell)
        co_return std::nullopt;
    try {
        if (!varnel::posix::statFollow(*shell).exists())
            co_return std::nullopt;
        core::EnvironmentMap environment = EnvironmentWhitelist::forPlatform(platform_).filter(hostEnvironment_);
        environment.set(QStringLiteral("TERM"), QStringLiteral("dumb"));
        IoLaunchedProcess::Command shellCommand;
        shellCommand.program = *shell;
        // With -l and -i together the shell reads both its login and its interactive start-up
        // files, either of which may set PATH.
        shellCommand.arguments = {QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("-c"), command()};
        shellCommand.environment = environment;
        shellCommand.newSession = true;
        auto child = co_await IoLaunchedProcess::start(std::move(shellCommand));
        // A start-up file that reads input gets end-of-file instead of waiting until the bound
        // runs out.
        child->stdin().close();
        auto output = child->collectOutput();
        const std::optional<int> exit = co_await exitWithin(child->exitCode(), bound, timers_);
        if (!exit) {
            qCInfo(lcProbe) << "login shell did not answer in time; going on with the host PATH";
            // A negative pid signals a whole group, so this is done only when the shell leads its
            // group and that group is not ours. Otherwise, also when getpgid fails with -1, the
            // child's own kill is used.
            const pid_t group = ::getpgid(pid_t(child->pid()));
            if (group == pid_t(child->pid()) && group != ::getpgid(0))
                ::kill(-group, SIGKILL);
            else
                child->kill();
            co_return std::nullopt;
        }
        co_return pathFromOutput(QString::fromLocal8Bit(output->stdout));
    } catch (const varnel::FileSystemError& error) {
        qCInfo(lcProbe).noquote() << error.text();
    } catch (const core::ProcessStartError& error) {
        qCInfo(lcProbe).noquote() << error.text();
    }
    co_return std::nullopt;
}

} // namespace varnel::toolchain
