/*
 * Turns launch requests into running children. runRaw, start and startPty take the same path: wait
 * for a PATH probe already under way, resolve the environment, check for free descriptors, contain
 * the command if needed, then start it. Containment comes after the environment because the proxy
 * port is read from it. A contained command holds resources that must be released once:
 * ReleaseAtEnd owns them during the launch, and for children that outlive the call a detached
 * releaseAfterExit takes them over.
 */
#include "toolchain/launcher/toolchain_process_launcher.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/agent_bypass_argument.h"
#include "core/contract/containment_unavailable.h"
#include "core/contract/environment_not_allowed.h"
#include "core/contract/process_start_error.h"
#include "core/contract/pty_unavailable.h"
#include "toolchain/launcher/descriptor_limit.h"
#include "toolchain/launcher/environment_whitelist.h"
#include "toolchain/launcher/executable_lookup.h"
#include "toolchain/launcher/io_launched_process.h"
#include "toolchain/launcher/login_shell_path_probe.h"
#include "toolchain/launcher/posix_login_shell.h"

#include <QUrl>
#include <cstring>

extern char** environ;

namespace varnel::toolchain {

using core::EnvironmentMap;
using core::ProcessLaunchRequest;
using core::SandboxProfile;

namespace {

// What one launch may open: the pipes, the fork's descriptor, the start-up report, and a profile file
// and its verification run when it is contained.
constexpr int launchDescriptors = 16;

// Called before contain, so a shortage shows up as a start error with EMFILE before the launch has
// set anything up.
void requireDescriptors(const ProcessLaunchRequest& request)
{
    if (!descriptorsAvailable(launchDescriptors))
        throw core::ProcessStartError(request.executable, request.arguments, QString::fromUtf8(descriptorsExhaustedMessage()), EMFILE);
}

const QString& noProxyMessage()
{
    static const QString message = QStringLiteral(
        "집행 프로파일(agent)의 기동에 정책 프록시가 없다 — AC-14 ⓑ 가 성립하지 않는다(DD-16). PolicyProxyServer 를 넘기거나, "
        "호스트 집행이 없음을 알고 있다면 allowUnenforcedAgentLaunch: true 로 명시하라. 조용히 열리는 경로는 두지 않는다.");
    return message;
}

const QString& bypassWithoutContainmentMessage()
{
    static const QString message = QStringLiteral(
        "자동 승인 인수가 든 에이전트 기동은 OS 격리 없이 실행하지 않는다 — 격리 롤아웃이 격리를 요구하는데 이 기동에는 격리가 걸리지 "
        "않았다");
    return message;
}

// Releases a contained command's resources when the owning scope ends, whatever way it ends. Fill it
// by assignment after the co_await: GCC 12 destroys the awaited result of a braced initialiser twice.
struct ReleaseAtEnd {
    std::optional<ContainedCommand> command;
    // The command is empty when nothing was contained, or when start or startPty has handed the
    // release to releaseAfterExit.
    ~ReleaseAtEnd()
    {
        if (command)
            command->release();
    }
};

// Takes both arguments by value, so they live in the coroutine's frame after the launch that
// detached it has returned. The caller must empty its ReleaseAtEnd on handing over, or the
// resources would go while the child still runs.
QCoro::Task<void> releaseAfterExit(QCoro::Task<int> exitCode, ContainedCommand contained)
{
    try {
        co_await std::move(exitCode);
    } catch (...) {
        // The release must happen however the wait ended.
    }
    contained.release();
}

bool isLoopbackHost(const QString& host)
{
    const QString lower = host.toLower();
    return lower == QLatin1String("127.0.0.1") || lower == QLatin1String("localhost") || lower == QLatin1String("::1");
}

} // namespace

ToolchainProcessLauncher::ToolchainProcessLauncher() : ToolchainProcessLauncher(Options{}) {}

ToolchainProcessLauncher::ToolchainProcessLauncher(Options options)
    : hostEnvironment_(options.hostEnvironment ? std::move(*options.hostEnvironment) : processEnvironment()),
      platform_(options.platform), policyProxy_(std::move(options.policyProxy)), ptySpawner_(std::move(options.ptySpawner)),
      timers_(options.timers ? *options.timers : varnel::RealTimerSource::instance())
{
    // Without a profile source containment_ stays null, and contain then wraps nothing.
    if (options.seatbeltProfiles) {
        if (!options.containmentRuntime)
            throw varnel::InvalidArgumentError(QStringLiteral("containmentRuntime"), QStringLiteral("null"),
                                             QStringLiteral("a profile source needs a runtime that applies its profiles"));
        containment_ = options.containmentRuntime(options.seatbeltProfiles);
    }
}

ToolchainProcessLauncher::~ToolchainProcessLauncher() = default;

// Splits each entry at its first equals sign: "A=b=c" gives A the value "b=c", and "A=" gives it
// an empty one. Entries without a sign or without a name are skipped.
EnvironmentMap ToolchainProcessLauncher::processEnvironment()
{
    EnvironmentMap environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* separator = std::strchr(*entry, '=');
        if (!separator || separator == *entry)
            continue;
        environment.set(QString::fromLocal8Bit(*entry, separator - *entry), QString::fromLocal8Bit(separator + 1));
    }
    return environment;
}

QCoro::Task<void> ToolchainProcessLauncher::adoptLoginShellPath()
{
    if (!probe_.isStarted())
        probe_ = varnel::SharedOperation<void>(probeLoginShellPath());
    return probe_.future();
}

QCoro::Task<void> ToolchainProcessLauncher::probeLoginShellPath()
{
    // Nobody need await the probe, so the launcher may be gone when the shell answers.
    const auto guard = lifetime_.guard();
    // The probe gets its own copy of the host environment, so it need not read this object while
    // suspended. After the await, members may be touched only if the guard is still alive.
    LoginShellPathProbe probe(hostEnvironment_, platform_, timers_);
    std::optional<QString> path;
    path = co_await probe.run();
    if (guard.alive())
        loginShellPath_ = std::move(path);
}

// Does not start the probe itself: a launch made before adoptLoginShellPath was called goes on at
// once with the host PATH.
QCoro::Task<void> ToolchainProcessLauncher::awaitLoginShellPath()
{
    if (probe_.isStarted())
        co_await probe_.future();
}

// Later steps overwrite earlier ones: filtered host values, the login shell's PATH, the proxy
// variables for agents, then the request's own. A request with PATH "/opt/bin" thus replaces both
// other PATHs. A name outside the allow-list is silently dropped when it comes from the host or
// the proxy, but throws when the request gives it.
EnvironmentMap ToolchainProcessLauncher::resolveEnvironment(const ProcessLaunchRequest& request) const
{
    const bool agent = request.profile == SandboxProfile::agent;
    const auto whitelist = EnvironmentWhitelist::forPlatform(platform_, request.terminal, /*withDesktopSession=*/!agent);
    EnvironmentMap environment = whitelist.filter(hostEnvironment_);
    if (loginShellPath_)
        environment.set(QStringLiteral("PATH"), *loginShellPath_);
    if (agent) {
        if (!policyProxy_)
            throw varnel::StateError(noProxyMessage());
        for (const auto& [name, value] : policyProxy_->environmentOverrides())
            if (whitelist.allows(name))
                environment.set(name, value);
    }
    for (const auto& [name, value] : request.environment) {
        if (!whitelist.allows(name))
            throw core::EnvironmentNotAllowed(name);
        environment.set(name, value);
    }
    return environment;
}

std::optional<int> ToolchainProcessLauncher::proxyPortOf(const EnvironmentMap& environment) const
{
    for (const char* name : {"HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"}) {
        const QString value = environment.value(QString::fromLatin1(name)).value_or(QString());
        if (value.isEmpty())
            continue;
        const QUrl url(value, QUrl::StrictMode);
        const int port = url.port(-1);
        if (url.isValid() && port >= 1 && port <= 65535 && isLoopbackHost(url.host()))
            return port;
    }
    if (policyProxy_)
        return policyProxy_->port();
    return std::nullopt;
}

QCoro::Task<std::optional<ContainedCommand>> ToolchainProcessLauncher::contain(const ProcessLaunchRequest& request,
                                                                                const EnvironmentMap& environment)
{
    if (request.profile != SandboxProfile::agent || !containment_ || !containment_->requiresContainment())
        co_return std::nullopt;
    std::optional<ContainedCommand> contained = co_await containment_->contain(request, environment, proxyPortOf(environment));
    // Here containment was required but the runtime gave none. The launch may still go ahead
    // uncontained, unless even one argument is a bypass argument.
    if (!contained && std::any_of(request.arguments.begin(), request.arguments.end(), core::isAgentBypassArgument))
        throw core::ContainmentUnavailable(bypassWithoutContainmentMessage());
    co_return contained;
}

QCoro::Task<std::shared_ptr<IoLaunchedProcess>> ToolchainProcessLauncher::startChild(const ProcessLaunchRequest& request,
                                                                                      const EnvironmentMap& environment,
                                                                                      const std::optional<ContainedCommand>& contained)
{
    // When contained, the wrapper is the program from here on: the lookup and the errors below
    // name it, not the requested executable.
    const QString executable = contained ? contained->executable() : request.executable;
    const QList<QString> arguments = contained ? contained->arguments() : request.arguments;
    // A path that exists but is not a directory is reported as ENOENT too.
    if (request.workingDirectory && varnel::posix::statFollow(*request.workingDirectory).type != varnel::posix::EntryType::directory)
        throw core::ProcessStartError(executable, arguments, QString::fromLocal8Bit(std::strerror(ENOENT)), ENOENT);
    const auto found = findExecutable(executable, environment.value(QStringLiteral("PATH")), request.workingDirectory);
    if (const int* error = std::get_if<int>(&found))
        throw core::ProcessStartError(executable, arguments, QString::fromLocal8Bit(std::strerror(*error)), *error);
    // A named command, not a temporary inside the co_await: this compiler destroys such temporaries twice.
    IoLaunchedProcess::Command command{std::get<QString>(found), arguments, request.workingDirectory, environment,
                                       request.ownSession};
    co_return co_await IoLaunchedProcess::start(std::move(command));
}

QCoro::Task<core::RawProcessRunResult> ToolchainProcessLauncher::runRaw(ProcessLaunchRequest request)
{
    // resolveEnvironment reads loginShellPath_ without waiting, so a PATH still being probed would
    // be missed if this came later.
    co_await awaitLoginShellPath();
    const EnvironmentMap environment = resolveEnvironment(request);
    requireDescriptors(request);
    // Declared before the child starts, so a throwing startChild releases the containment too. It
    // stays filled until the exit code is in, since the child runs under it.
    ReleaseAtEnd release;
    release.command = co_await contain(request, environment);
    auto child = co_await startChild(request, environment, release.command);
    // The child reads end-of-file at once: a run has no input to give, and must not hang on a read.
    child->stdin().close();
    // The result goes on filling while the exit code is awaited, so it is copied out only
    // afterwards.
    auto result = child->collectOutput();
    result->exitCode = co_await child->exitCode();
    co_return *result;
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> ToolchainProcessLauncher::start(ProcessLaunchRequest request)
{
    co_await awaitLoginShellPath();
    const EnvironmentMap environment = resolveEnvironment(request);
    requireDescriptors(request);
    ReleaseAtEnd release;
    release.command = co_await contain(request, environment);
    auto child = co_await startChild(request, environment, release.command);
    // The child outlives this call. The exchange empties release.command, so the destructor finds
    // nothing and the detached wait does the one release, after the exit.
    if (release.command)
        varnel::detach(releaseAfterExit(child->exitCode(), *std::exchange(release.command, std::nullopt)),
                     QStringLiteral("containment release"));
    co_return child;
}

QCoro::Task<std::shared_ptr<core::PtyHandle>> ToolchainProcessLauncher::startPty(core::PtyLaunchRequest request)
{
    if (!ptySpawner_)
        throw core::PtyUnavailable(QStringLiteral("이 런처에 PTY spawner 가 주입되지 않았다 — 터미널을 열 수 없다 (ED-06 ②)"));
    ProcessLaunchRequest inner = request.request;
    co_await awaitLoginShellPath();
    const EnvironmentMap environment = resolveEnvironment(inner);
    // Only a name with a slash is checked here; a bare name is passed on as it is.
    if (inner.executable.contains(QLatin1Char('/')) && !varnel::posix::statFollow(inner.executable).exists())
        throw varnel::InvalidArgumentError(QStringLiteral("executable"), inner.executable, QStringLiteral("실행 파일이 없다"));
    if (inner.workingDirectory && varnel::posix::statFollow(*inner.workingDirectory).type != varnel::posix::EntryType::directory)
        throw varnel::InvalidArgumentError(QStringLiteral("workingDirectory"), *inner.workingDirectory,
                                         QStringLiteral("존재하지 않는 디렉터리에서 터미널을 열 수 없다"));
    QList<QString> arguments;
    // The flag is added before contain sees the arguments, so a wrapped shell is a login shell
    // too: /bin/zsh with ["-i"] becomes ["-l", "-i"]. Programs that are not known shells get no
    // flag, as -l may mean something else to them.
    if (request.loginShell && isPosixLoginShell(inner.executable))
        arguments.append(QStringLiteral("-l"));
    arguments += inner.arguments;
    inner.arguments = arguments;

    if (!descriptorsAvailable(launchDescriptors))
        throw core::PtyUnavailable(QString::fromUtf8(descriptorsExhaustedMessage()));
    ReleaseAtEnd release;
    release.command = co_await contain(inner, environment);
    const core::ResolvedPtyLaunch launch{
        release.command ? release.command->executable() : inner.executable,
        release.command ? release.command->arguments() : arguments,
        inner.workingDirectory,
        environment,
        request.rows,
        request.columns,
    };
    std::shared_ptr<core::PtyHandle> handle = ptySpawner_->spawnPty(launch);
    // If spawnPty throws, release still holds the command and frees it; with a handle, the release
    // waits for the terminal's child to exit.
    if (release.command)
        varnel::detach(releaseAfterExit(handle->exitCode(), *std::exchange(release.command, std::nullopt)),
                     QStringLiteral("containment release"));
    co_return handle;
}

} // namespace varnel::toolchain
