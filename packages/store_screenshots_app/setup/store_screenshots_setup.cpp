/*
 * Checks the coding tool for a project, installs missing plug-ins and runs the login terminal,
 * announcing state through setters that signal on a real change. `probe` publishes what `check`
 * gathers, and both `install` and the end of a login lead back to `probe`. A coroutine that
 * touches members after a wait takes a lifetime guard first and tests it together with `closed_`
 * afterwards, since the object may be gone or closed by then. Login sessions move from
 * `loginSession_` to a short retired list before they are disposed.
 */
#include "store_screenshots_app/setup/store_screenshots_setup.h"

#include "base/failure_kinds.h"
#include "store_screenshots_app/setup/embedded_sessions.h"

#include <QRegularExpression>

namespace varnel::store_screenshots_app {

namespace {

// Failures of a marketplace's source host that a person fixes with access to the repository.
bool looksLikeAccessFailure(const QString& text)
{
    // Compiled once and matched anywhere in the text, ignoring case. "The requested URL returned
    // error: 403" matches, while the same line with 404 does not.
    static const QRegularExpression pattern(
        QStringLiteral("Repository not found|Authentication failed|could not read (Username|Password)|terminal prompts disabled|"
                       "Permission denied \\(publickey\\)|returned error: 40[13]|HTTP 40[13]"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

} // namespace

// `cli_` is built from the member `launcher_`, because the parameter has already been moved from;
// `launcher_` must therefore stay declared before `cli_`.
StoreScreenshotsSetup::StoreScreenshotsSetup(LauncherSource launcher, std::shared_ptr<settings_app::AgentSettingsStore> agentSettings,
                                             varnel::TimerSource* timers, QObject* parent)
    : QObject(parent), launcher_(std::move(launcher)), agentSettings_(std::move(agentSettings)), timers_(timers),
      cli_(CliRunner(launcher_, timers))
{
}

// A destructor cannot wait, so disposals are detached; each one holds its own session and needs
// nothing from this object.
StoreScreenshotsSetup::~StoreScreenshotsSetup()
{
    for (const Session& session : std::as_const(retired_))
        varnel::detach(disposeSession(session), QStringLiteral("login session disposal"));
    if (loginSession_)
        varnel::detach(disposeSession(loginSession_), QStringLiteral("login session disposal"));
}

// ANSI sequences go first: removing control characters earlier would strip the escape and leave
// "[32m" behind as text. "\x1B[32mok\x1B[0m\r\n" becomes "ok\n", and a lone CR is dropped.
QString StoreScreenshotsSetup::cleanLogText(const QString& text)
{
    static const QRegularExpression ansi(QStringLiteral("\\x1B\\[[0-?]*[ -/]*[@-~]"));
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{8}\\x{B}-\\x{1F}\\x{7F}]"));
    QString cleaned = text;
    cleaned.remove(ansi);
    cleaned.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cleaned.remove(control);
    return cleaned;
}

// Publishes nothing itself. Failures of the lookup or of the tool come back as `problem` in the
// result.
QCoro::Task<StoreScreenshotsReadiness> StoreScreenshotsSetup::check(QString projectRoot) const
{
    // A copy in the coroutine frame, so the waits below do not depend on this object staying
    // alive.
    const ClaudeCli cli = cli_;
    settings_app::AgentLaunchProfile profile;
    profile.agent = settings_app::CodingAgent::claude;
    // Settings that cannot be loaded count as none, which leaves the default profile for the
    // agent.
    try {
        const settings_app::AgentProfiles profiles = agentSettings_ ? agentSettings_->load() : settings_app::AgentProfiles{};
        if (profiles.contains(settings_app::CodingAgent::claude))
            profile = profiles.value(settings_app::CodingAgent::claude);
    } catch (...) {
    }
    const QString command = profile.command();
    StoreScreenshotsReadiness readiness;
    readiness.model = profile.model;
    std::optional<QString> executable;
    executable = co_await cli.runner().which(command);
    if (!executable) {
        readiness.problem = QStringLiteral("Claude Code CLI(") + command
            + QStringLiteral(")를 찾지 못했어요. 설치한 뒤 다시 확인하거나 에이전트 설정에서 실행 경로를 지정해 주세요.");
        co_return readiness;
    }
    readiness.executable = executable;
    // Results are gathered in locals and stored after the last call. If one call fails, version
    // and inventory stay unset and `canStart` refuses.
    try {
        QString version;
        version = co_await cli.version(*executable, projectRoot);
        ClaudePluginInventory inventory;
        inventory = co_await cli.inventory(*executable, projectRoot);
        // The status is asked for when the plug-in is enabled; otherwise it stays at missing,
        // which blocks a run.
        FigmaMcpStatus status = FigmaMcpMissing{};
        if (inventory.figmaPlugin == ClaudePluginState::enabled) {
            // Caught separately so that an unreadable status does not discard the version and
            // inventory already found.
            try {
                status = co_await cli.figmaStatus(*executable, projectRoot, inventory.figmaServer);
            } catch (...) {
                status = FigmaMcpFailed{shownFailureText(std::current_exception())};
            }
        }
        readiness.version = version;
        readiness.inventory = inventory;
        readiness.mcpStatus = status;
        readiness.missingSteps = missingSetupSteps(inventory);
    } catch (...) {
        readiness.problem = QStringLiteral("Claude Code 상태를 확인하지 못했어요. ") + shownFailureText(std::current_exception());
    }
    co_return readiness;
}

QCoro::Task<void> StoreScreenshotsSetup::probe(QString projectRoot)
{
    if (closed_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // Each probe takes a new number, which makes earlier ones stale. If probe 2 starts while probe
    // 1 waits, the answer of 1 is dropped and `checking_` stays true until 2 ends.
    const quint64 mine = generation_.next();
    // Another project's result must not be shown for this one, whereas a re-check of the same
    // project keeps the last result visible meanwhile.
    if (probedRoot_ != projectRoot)
        setReadiness(std::nullopt);
    probedRoot_ = projectRoot;
    setChecking(true);
    StoreScreenshotsReadiness readiness;
    readiness = co_await check(projectRoot);
    // The guard is tested first because the other conditions read members.
    if (!guard.alive() || closed_ || !generation_.isCurrent(mine))
        co_return;
    setReadiness(std::move(readiness));
    setChecking(false);
}

// While a first check of the same project is under way this returns at once, without waiting for
// its result.
QCoro::Task<void> StoreScreenshotsSetup::ensureProbed(QString projectRoot)
{
    if (probedRoot_ != projectRoot || (!readiness_ && !checking_))
        co_await probe(projectRoot);
}

QCoro::Task<void> StoreScreenshotsSetup::install()
{
    if (closed_ || installing_ || !readiness_ || !readiness_->executable || !probedRoot_)
        co_return;
    const QList<ClaudeSetupStep> steps = readiness_->missingSteps;
    if (steps.isEmpty())
        co_return;
    // Steps, executable and project are copied before the first wait, because a probe running
    // meanwhile can replace `readiness_` and `probedRoot_`.
    const varnel::LifetimeGuard guard = lifetime_.guard();
    const QString executable = *readiness_->executable;
    const QString projectRoot = *probedRoot_;
    const CliRunner runner = cli_.runner();
    setInstalling(true);
    setError(std::nullopt);
    setAccessHint(false);
    installLog_.clear();
    emit installLogChanged();

    std::optional<QString> failure;
    bool accessHint = false;
    try {
        for (const ClaudeSetupStep step : steps) {
            appendLog(QStringLiteral("$ ") + claudeSetupStepCommandLine(step) + u'\n');
            CliRunner::RunOptions options;
            options.workingDirectory = projectRoot;
            options.timeout = installTimeout;
            // Chunks can still arrive after a timed-out command has been given up, when this
            // object may no longer exist.
            options.onOutput = [this, guard](const QString& chunk) {
                if (guard.alive())
                    appendLog(chunk);
            };
            core::ProcessRunResult result;
            result = co_await runner.run(executable, claudeSetupStepArguments(step), std::move(options));
            if (result.exitCode != 0) {
                // Both streams are searched, and the newline keeps the end of one from joining the
                // start of the other.
                accessHint = looksLikeAccessFailure(result.stdout + u'\n' + result.stderr);
                failure = claudeSetupStepLabel(step) + QStringLiteral("에 실패했어요(종료 코드 ") + QString::number(result.exitCode)
                    + QStringLiteral("). 아래 기록을 확인해 주세요.");
                break;
            }
        }
    } catch (const varnel::TimeoutError&) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(installTimeout).count();
        failure = QStringLiteral("설치 명령이 ") + QString::number(minutes)
            + QStringLiteral("분 안에 끝나지 않아 멈췄어요. 터미널에서 같은 명령을 직접 실행해 확인해 주세요.");
    } catch (...) {
        failure = QStringLiteral("설치 명령을 실행하지 못했어요. ") + shownFailureText(std::current_exception());
    }
    if (!guard.alive() || closed_)
        co_return;
    // The hint is set before the error, so a listener to `errorChanged` already reads the hint
    // that belongs to it.
    if (failure) {
        setAccessHint(accessHint);
        setError(failure);
    }
    setInstalling(false);
    // Checked again after a failure too, because steps before the failing one may have taken
    // effect.
    co_await probe(projectRoot);
}

void StoreScreenshotsSetup::appendLog(const QString& text)
{
    if (closed_)
        return;
    installLog_ += cleanLogText(text);
    // Keeps the tail: a log of 16000 characters plus 1000 new ones loses its oldest 616.
    if (installLog_.size() > installLogLimit)
        installLog_ = installLog_.right(installLogLimit);
    emit installLogChanged();
}

QCoro::Task<void> StoreScreenshotsSetup::startFigmaLogin()
{
    if (closed_ || startingLogin_ || !readiness_ || !readiness_->executable || !readiness_->inventory || !probedRoot_)
        co_return;
    if (loginSession_ && loginSession_->isRunning())
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    const QString projectRoot = *probedRoot_;
    core::PtyLaunchRequest request = ClaudeCli::loginRequest(*readiness_->executable, projectRoot, readiness_->inventory->figmaServer);
    // Held locally because `start` receives a reference that has to stay valid through the wait.
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_();
    // Set before the wait, so a second call made while the backend starts returns at once and does
    // not open another terminal.
    startingLogin_ = true;
    setError(std::nullopt);
    std::shared_ptr<terminal::PtyTerminalBackend> backend;
    std::optional<QString> failure;
    try {
        backend = co_await terminal::PtyTerminalBackend::start(*launcher, std::move(request), timers_);
    } catch (...) {
        failure = shownFailureText(std::current_exception());
    }
    // A backend that arrives too late has no owner, so it is disposed here.
    if (!guard.alive() || closed_) {
        if (backend)
            varnel::detach(backend->dispose(), QStringLiteral("login terminal disposal"));
        co_return;
    }
    startingLogin_ = false;
    if (failure) {
        setError(QStringLiteral("Figma 로그인을 시작하지 못했어요. ") + *failure);
        co_return;
    }
    Session session = sessionOver(std::move(backend));
    if (loginSession_)
        retire(loginSession_);
    loginSession_ = session;
    watchExit(session, projectRoot);
    emit loginSessionChanged();
}

void StoreScreenshotsSetup::watchExit(const Session& session, const QString& projectRoot)
{
    // The handler needs its own connection handle, which exists once `connect` returns; shared
    // storage lets it be filled in afterwards. Disconnecting on the first exit gives one re-check
    // per login.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(session.get(), &terminal::VarnelXtermSession::exitCodeChanged, this, [this, connection, projectRoot] {
        QObject::disconnect(*connection);
        if (!closed_)
            varnel::detach(probe(projectRoot), QStringLiteral("store-screenshots check after login"));
    });
}

QCoro::Task<void> StoreScreenshotsSetup::cancelFigmaLogin()
{
    if (closed_ || !loginSession_ || !loginSession_->isRunning())
        co_return;
    // The local copy keeps the session alive through the wait even if `loginSession_` is replaced.
    // The session stays shown until `closeFigmaLogin`.
    const Session session = loginSession_;
    co_await session->terminate(std::chrono::seconds(2));
}

// A running login is left untouched; it has to end or be cancelled first.
void StoreScreenshotsSetup::closeFigmaLogin()
{
    if (closed_ || !loginSession_ || loginSession_->isRunning())
        return;
    Session session = std::move(loginSession_);
    loginSession_.reset();
    retire(std::move(session));
    emit loginSessionChanged();
}

// The oldest goes first: with two sessions kept, retiring a third disposes the first.
void StoreScreenshotsSetup::retire(Session session)
{
    retired_.append(std::move(session));
    while (retired_.size() > keptRetiredSessions)
        varnel::detach(disposeSession(retired_.takeFirst()), QStringLiteral("login session disposal"));
}

QCoro::Task<void> StoreScreenshotsSetup::close()
{
    if (closed_)
        co_return;
    // Set before the first wait, so operations resuming during the disposals already see the
    // object as closed.
    closed_ = true;
    // Taken out of the member, so a destructor that runs during the waits does not dispose the
    // same retired sessions again.
    QList<Session> sessions = std::exchange(retired_, {});
    if (loginSession_)
        sessions.append(loginSession_);
    for (const Session& session : sessions)
        co_await disposeSession(session);
}

// Compares the whole result field by field, so a re-check that finds the same state sends no
// signal.
void StoreScreenshotsSetup::setReadiness(std::optional<StoreScreenshotsReadiness> readiness)
{
    if (readiness_ == readiness)
        return;
    readiness_ = std::move(readiness);
    emit readinessChanged();
}

void StoreScreenshotsSetup::setChecking(bool checking)
{
    if (checking_ == checking)
        return;
    checking_ = checking;
    emit checkingChanged();
}

void StoreScreenshotsSetup::setInstalling(bool installing)
{
    if (installing_ == installing)
        return;
    installing_ = installing;
    emit installingChanged();
}

void StoreScreenshotsSetup::setError(std::optional<QString> error)
{
    if (error_ == error)
        return;
    error_ = std::move(error);
    emit errorChanged();
}

void StoreScreenshotsSetup::setAccessHint(bool hint)
{
    if (accessHint_ == hint)
        return;
    accessHint_ = hint;
    emit accessHintChanged();
}

} // namespace varnel::store_screenshots_app
