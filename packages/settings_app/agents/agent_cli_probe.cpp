#include "settings_app/agents/agent_cli_probe.h"

#include "base/failure_kinds.h"
#include "toolchain/launcher/exit_within.h"

#include <QDir>
#include <QStringDecoder>

namespace varnel::settings_app {

namespace {

// Both streams of one check feed one buffer in the order their chunks arrive; past the cap the
// pipes are still read, so the tool never blocks on a full pipe, and the rest is dropped.
struct ProbeOutput {
    QString text;
    QStringDecoder out{QStringConverter::Utf8};
    QStringDecoder err{QStringConverter::Utf8};

    void append(const QString& chunk)
    {
        if (text.size() < AgentCliProbe::keptCharacters)
            text.append(chunk.left(AgentCliProbe::keptCharacters - text.size()));
    }
};

// Ends both subscriptions on every way out of a check.
struct Unsubscribe {
    std::shared_ptr<core::ByteStream> out, err;
    ~Unsubscribe()
    {
        out->cancel();
        err->cancel();
    }
};

core::ProcessLaunchRequest versionRequest(const AgentLaunchProfile& profile)
{
    core::ProcessLaunchRequest request;
    request.executable = profile.command();
    request.profile = core::SandboxProfile::humanTerminal;
    request.arguments = {QStringLiteral("--version")};
    request.workingDirectory = QDir::tempPath();
    request.terminal = false;
    return request;
}

} // namespace

AgentCliProbe::AgentCliProbe(std::shared_ptr<core::ProcessLauncher> launcher, varnel::TimerSource& timers)
    : launcher_(std::move(launcher)), timers_(&timers)
{
}

QCoro::Task<QString> AgentCliProbe::check(AgentLaunchProfile profile) const
{
    // Members are read before the first suspension: the caller may drop the probe meanwhile.
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_;
    varnel::TimerSource& timers = *timers_;
    core::ProcessLaunchRequest request = versionRequest(profile);
    std::shared_ptr<core::LaunchedProcess> process = co_await launcher->start(std::move(request));

    auto output = std::make_shared<ProbeOutput>();
    const Unsubscribe unsubscribe{process->stdout(), process->stderr()};
    unsubscribe.out->listen([output](const QByteArray& chunk) { output->append(output->out.decode(chunk)); });
    unsubscribe.err->listen([output](const QByteArray& chunk) { output->append(output->err.decode(chunk)); });
    process->stdin().close();

    std::optional<int> exit;
    exit = co_await toolchain::exitWithin(process->exitCode(), timeLimit, timers);
    if (!exit) {
        process->kill();
        throw TimeoutError(QStringLiteral("CLI 응답이 없습니다. 실행 경로를 확인해 주세요."));
    }
    if (*exit != 0)
        throw StateError(QStringLiteral("CLI 확인 실패 (종료 코드 %1)").arg(*exit));
    const QString text = output->text.trimmed();
    co_return text.isEmpty() ? QStringLiteral("CLI 실행 확인됨") : text;
}

} // namespace varnel::settings_app
