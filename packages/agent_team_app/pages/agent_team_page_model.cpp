/*
 * Holds the page's task drafts and run choices, and turns them and the controller's state into
 * rows for QML. Most edits go through change(), which applies an update and then emits the
 * signals. A start runs in two layers: startRun() blocks a second start and words the failure,
 * while runStart() reloads the settings, checks the tools, asks for trust and calls the
 * controller. News from the controller comes in through followController(). The coroutines hold a
 * lifetime guard because the page may be destroyed while they wait.
 */
#include "agent_team_app/pages/agent_team_page_model.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/pages/agent_team_screens.h"
#include "agent_team_app/pages/team_page_rows.h"
#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/team_sessions/agent_team_session.h"
#include "base/async.h"
#include "base/failures.h"
#include "renewal_app/sessions/renewal_session_item.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace varnel::agent_team_app {

namespace {

using settings_app::CodingAgent;

// The order matters: the tool buttons follow it, and the first enabled tool in it replaces a
// default that is disabled.
const QList<CodingAgent> kTools{CodingAgent::codex, CodingAgent::claude, CodingAgent::opencode};

// A tool without a profile counts as not enabled here, whereas shownTools() still shows it.
bool enabledIn(const settings_app::AgentProfiles& profiles, CodingAgent agent)
{
    return profiles.contains(agent) && profiles.value(agent).enabled;
}

QString modelLineOf(const settings_app::AgentLaunchProfile& profile)
{
    // A model of blanks counts as unset: "  " with planOnly off gives "CLI 기본 모델 · 코드 수정".
    const QString model = profile.model.trimmed().isEmpty() ? QStringLiteral("CLI 기본 모델") : profile.model;
    return model + QStringLiteral(" · ") + (profile.planOnly ? QStringLiteral("분석·계획") : QStringLiteral("코드 수정"));
}

QVariantMap switchesOf(const TeamDraft& draft)
{
    const TeamSwitchesRow row = teamSwitchesRow(draft.provider, draft.allowBuildNetwork, draft.allowLoginNetwork);
    return {{QStringLiteral("loginAvailable"), row.loginAvailable},
            {QStringLiteral("build"), row.build},
            {QStringLiteral("login"), row.login},
            {QStringLiteral("summary"), row.summary}};
}

} // namespace

AgentTeamPageModel::AgentTeamPageModel(AgentTeamPageInputs inputs, QObject* parent) : QObject(parent), inputs_(std::move(inputs))
{
    // The page starts with one draft, whose provider is filled in by the first successful
    // loadProfiles().
    drafts_.append(TeamDraft{.number = 0});
    if (!inputs_.writeClipboard) {
        inputs_.writeClipboard = [](QString text) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        };
    }
    if (inputs_.controller)
        connect(inputs_.controller, &AgentTeamController::changed, this, &AgentTeamPageModel::followController);
    // Settings saved elsewhere show at once.
    connect(&settings_app::AgentSettingsStore::revision(), &settings_app::AgentSettingsRevision::changed, this,
            &AgentTeamPageModel::loadProfiles);
    // The signals connected above report later changes only, so the present state is fetched once
    // here.
    loadProfiles();
    followController();
}

AgentTeamPageModel::~AgentTeamPageModel() = default;

void AgentTeamPageModel::setContext(QQuickItem* context)
{
    context_ = context;
    // The session items were built with the previous context, so they have to be built again.
    followController();
}

void AgentTeamPageModel::setRootPath(std::optional<QString> root)
{
    if (root == inputs_.rootPath)
        return;
    change([&] { inputs_.rootPath = std::move(root); });
}

void AgentTeamPageModel::dispose()
{
    // From now on change(), loadProfiles(), followController() and startRun() return at once,
    // although the object itself lives until it is deleted.
    alive_ = false;
    drafts_.clear();
}

// The update runs before the signals, so whoever reads the properties in response sees the new
// values. On a disposed page the update is not run at all. Callers that alter the drafts' rows
// pass draftsToo; others, such as setConcurrency(), leave the draft list unannounced.
void AgentTeamPageModel::change(const std::function<void()>& update, bool draftsToo)
{
    if (!alive_)
        return;
    update();
    emit changed();
    if (draftsToo)
        emit draftsChanged();
}

// The pointer leads into drafts_ and holds only until the list is next changed; an unknown number
// gives null.
TeamDraft* AgentTeamPageModel::draftOf(int number)
{
    for (TeamDraft& draft : drafts_)
        if (draft.number == number)
            return &draft;
    return nullptr;
}

void AgentTeamPageModel::loadProfiles()
{
    if (!alive_ || !inputs_.settings)
        return;
    // Both values are read into locals first, so a failed load keeps the last good profiles_ and
    // defaultAgent_. Clearing profilesLoaded_ still disables the start button until a load
    // succeeds.
    settings_app::AgentProfiles loaded;
    CodingAgent chosen = CodingAgent::codex;
    try {
        loaded = inputs_.settings->load();
        chosen = inputs_.settings->defaultAgent();
    } catch (...) {
        const QString failure = fullFailureText(std::current_exception());
        change([&] {
            profilesLoaded_ = false;
            errorText_ = QStringLiteral("에이전트 설정을 불러오지 못했어요. ") + failure;
        });
        return;
    }
    // If the default is claude but only opencode is enabled, opencode is chosen. If none is
    // enabled, the stored default stays and noToolShown() becomes true.
    if (!enabledIn(loaded, chosen)) {
        const auto first = std::find_if(kTools.cbegin(), kTools.cend(), [&](CodingAgent tool) { return enabledIn(loaded, tool); });
        if (first != kTools.cend())
            chosen = *first;
    }
    change([&] {
        profiles_ = loaded;
        defaultAgent_ = chosen;
        // Only the first successful load sets the drafts' providers; later loads keep what the
        // user has picked and change just the default for new drafts.
        if (!everLoaded_) {
            for (TeamDraft& draft : drafts_)
                draft.provider = chosen;
            everLoaded_ = true;
        }
        profilesLoaded_ = true;
        errorText_.reset();
    }, true);
}

QList<CodingAgent> AgentTeamPageModel::shownTools() const
{
    QList<CodingAgent> shown;
    // A tool is hidden only by a loaded profile that disables it. Before a load, after a failed
    // one, or without a profile, it stays visible.
    for (CodingAgent tool : kTools)
        if (!profilesLoaded_ || !profiles_ || !profiles_->contains(tool) || profiles_->value(tool).enabled)
            shown.append(tool);
    return shown;
}

QString AgentTeamPageModel::rootText() const { return inputs_.rootPath.value_or(QStringLiteral("프로젝트를 먼저 열어 주세요.")); }

QString AgentTeamPageModel::historyError() const
{
    const std::optional<QString> error = inputs_.controller ? inputs_.controller->historyError() : std::nullopt;
    return error ? QStringLiteral("이력: ") + *error : QString();
}

QString AgentTeamPageModel::saveError() const
{
    return inputs_.controller ? inputs_.controller->saveError().value_or(QString()) : QString();
}

bool AgentTeamPageModel::noToolShown() const
{
    // Requires a good load, so the page does not report missing tools while the settings are
    // unread or unreadable.
    return profilesLoaded_ && profiles_ && std::none_of(kTools.cbegin(), kTools.cend(), [&](CodingAgent tool) { return enabledIn(*profiles_, tool); });
}

QVariantList AgentTeamPageModel::draftRows() const
{
    const QList<CodingAgent> tools = shownTools();
    QVariantList rows;
    int position = 0;
    for (const TeamDraft& draft : drafts_) {
        QVariantList buttons;
        for (CodingAgent tool : tools)
            buttons.append(QVariantMap{{QStringLiteral("name"), enumName(tool)},
                                       {QStringLiteral("label"), settings_app::codingAgentLabel(tool)},
                                       {QStringLiteral("selected"), tool == draft.provider}});
        const bool hasProfile = profilesLoaded_ && profiles_ && profiles_->contains(draft.provider);
        // The number identifies a draft in the setters, while the heading counts positions: drafts
        // numbered 0, 3 and 5 are headed 1, 2 and 3.
        rows.append(QVariantMap{
            {QStringLiteral("number"), draft.number},
            {QStringLiteral("heading"), QStringLiteral("작업 %1").arg(++position)},
            {QStringLiteral("title"), draft.title},
            {QStringLiteral("prompt"), draft.prompt},
            {QStringLiteral("provider"), enumName(draft.provider)},
            {QStringLiteral("tools"), buttons},
            {QStringLiteral("modelLine"), hasProfile ? modelLineOf(profiles_->value(draft.provider)) : QString()},
            {QStringLiteral("switches"), switchesOf(draft)},
        });
    }
    return rows;
}

QString AgentTeamPageModel::evidenceNote() const
{
    return useEvidence_ ? QStringLiteral("프로젝트 지식 그래프에서 작업 지시로 찾은 근거(파일·줄)를 프롬프트 앞에 실어요. 결과에서 「근거 보기」로 "
                                         "무엇을 보냈는지 확인할 수 있어요.")
                        : QStringLiteral("작업 지시만 그대로 보내요.");
}

// One enabled tool is enough here, even if a draft has picked another. A hidden tool is refused
// later by runStart(), and blank drafts by startRun().
bool AgentTeamPageModel::startEnabled() const
{
    const bool busy = inputs_.controller && inputs_.controller->busy();
    return inputs_.rootPath && !starting_ && !busy && profilesLoaded_ && profiles_
        && std::any_of(kTools.cbegin(), kTools.cend(), [&](CodingAgent tool) { return enabledIn(*profiles_, tool); });
}

QVariantList AgentTeamPageModel::blockedHostRows() const
{
    QVariantList rows;
    if (!inputs_.controller)
        return rows;
    for (const TeamBlockedHostRow& row : teamBlockedHostRows(inputs_.controller->blockedHosts()))
        rows.append(QVariantMap{{QStringLiteral("key"), row.key}, {QStringLiteral("title"), row.title}, {QStringLiteral("detail"), row.detail}});
    return rows;
}

QVariantList AgentTeamPageModel::runRows() const
{
    QVariantList rows;
    if (!inputs_.controller)
        return rows;
    for (const TeamRunSnapshot& run : inputs_.controller->runs()) {
        QVariantList tasks;
        for (const TeamTaskSnapshot& task : run.tasks)
            tasks.append(teamTaskCard(run, task));
        rows.append(QVariantMap{{QStringLiteral("id"), run.id},
                                {QStringLiteral("heading"), teamRunHeading(run)},
                                {QStringLiteral("active"), teamRunHasActiveTask(run)},
                                {QStringLiteral("repositoryPath"), run.repositoryPath},
                                {QStringLiteral("tasks"), tasks}});
    }
    return rows;
}

// Rebuilds every session item from the controller's present state: at construction, on each
// controller change and on a new context.
void AgentTeamPageModel::followController()
{
    if (!alive_)
        return;
    // The cards' menus read these while the rows that asked for them are shown; the old ones go after.
    for (renewal_app::RenewalSessionItem* item : std::as_const(sessions_))
        item->deleteLater();
    // deleteLater() only queues the deletion, so the map is emptied now to keep sessionOf() from
    // handing out an item that is about to go.
    sessions_.clear();
    for (const renewal_app::RenewalSession& session : agentTeamSessions(context_, inputs_.controller))
        sessions_.insert(session.id, new renewal_app::RenewalSessionItem(session, this));
    // Emitted after the map is filled, so rows that call sessionOf() in response find the new
    // items.
    emit changed();
    emit runsChanged();
}

renewal_app::RenewalSessionItem* AgentTeamPageModel::sessionOf(const QString& runId, const QString& taskId) const
{
    // Relies on agentTeamSessions() giving its sessions the same ids as agentTeamTerminalId();
    // without a match the result is null.
    return sessions_.value(agentTeamTerminalId(runId, taskId));
}

void AgentTeamPageModel::addDraft()
{
    if (!canAdd())
        return;
    // Numbers only count up, so one freed by a removal is not given to another draft.
    change([&] { drafts_.append(TeamDraft{.number = nextNumber_++, .provider = defaultAgent_}); }, true);
}

void AgentTeamPageModel::removeDraft(int number)
{
    // An unknown number is turned away before change(), which would otherwise emit signals for
    // nothing.
    if (!canRemove() || !draftOf(number))
        return;
    change([&] { drafts_.removeIf([number](const TeamDraft& draft) { return draft.number == number; }); }, true);
}

void AgentTeamPageModel::setTitle(int number, const QString& text)
{
    // No signal is emitted, so typing does not make the draft rows reload; draftRows() shows the
    // text when it is next read. Edits are accepted during a start as well, because runStart()
    // works on a copy.
    if (TeamDraft* draft = draftOf(number))
        draft->title = text;
}

void AgentTeamPageModel::setPrompt(int number, const QString& text)
{
    if (TeamDraft* draft = draftOf(number))
        draft->prompt = text;
}

void AgentTeamPageModel::setProvider(int number, const QString& tool)
{
    TeamDraft* draft = draftOf(number);
    // The text is the enum name that draftRows() puts in each button's "name"; one that does not
    // parse is ignored.
    const std::optional<CodingAgent> agent = parseEnum<CodingAgent>(tool);
    if (!draft || !agent || starting_)
        return;
    change([&] { draft->provider = *agent; }, true);
}

void AgentTeamPageModel::setBuildNetwork(int number, bool on)
{
    // The network switches stay as they are while a run is starting.
    if (TeamDraft* draft = draftOf(number); draft && !starting_)
        change([&] { draft->allowBuildNetwork = on; }, true);
}

void AgentTeamPageModel::setLoginNetwork(int number, bool on)
{
    if (TeamDraft* draft = draftOf(number); draft && !starting_)
        change([&] { draft->allowLoginNetwork = on; }, true);
}

void AgentTeamPageModel::setConcurrency(int count)
{
    // A count outside 1 to 4 is ignored, not clamped: 5 leaves the present value.
    if (count >= 1 && count <= 4 && !starting_)
        change([&] { concurrency_ = count; });
}

void AgentTeamPageModel::setUseEvidence(bool on)
{
    if (!starting_)
        change([&] { useEvidence_ = on; });
}

void AgentTeamPageModel::start() { detach(startRun(), QStringLiteral("starting an agent-team run")); }

QCoro::Task<void> AgentTeamPageModel::startRun()
{
    if (!inputs_.rootPath || starting_ || !alive_)
        co_return;
    // Text is trimmed before the test, so a title of spaces counts as blank, and one blank draft
    // stops the whole start.
    const bool blank = std::any_of(drafts_.cbegin(), drafts_.cend(), [](const TeamDraft& draft) {
        return draft.title.trimmed().isEmpty() || draft.prompt.trimmed().isEmpty();
    });
    if (blank) {
        change([&] { errorText_ = blankDraft; });
        co_return;
    }
    // The flag is set before the first wait, so a second click returns at the top of this
    // function. Old error and notice texts go too, leaving the outcome of this start alone on the
    // page.
    change([&] {
        starting_ = true;
        errorText_.reset();
        noticeText_.reset();
    });
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> failure;
    try {
        co_await runStart();
    } catch (...) {
        failure = dialogFailureText(std::current_exception());
    }
    // If the page was destroyed during the wait, even change() would read a dead object, so this
    // test comes first.
    if (!guard.alive())
        co_return;
    change([&] {
        if (failure)
            errorText_ = QStringLiteral("팀 실행을 시작하지 못했습니다. ") + *failure;
        // Reached whether the run started, failed or was declined at the trust question, so the
        // page is never left locked.
        starting_ = false;
    });
}

QCoro::Task<void> AgentTeamPageModel::runStart()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Drafts, root and options are copied before any wait, since the user can still type and the
    // project can change while tools are checked or the trust question is open.
    const QList<TeamDraft> drafts = drafts_;
    const QString root = *inputs_.rootPath;
    const int concurrency = concurrency_;
    const bool useEvidence = useEvidence_;
    std::optional<settings_app::AgentProfiles> profiles = profiles_;
    // Loads the settings anew so that the run does not use older values held by the page; a
    // failure here goes to startRun().
    if (inputs_.settings)
        profiles = inputs_.settings->load();
    // Each tool is checked once, in order of first use: drafts with codex, claude and codex lead
    // to two checks.
    QList<CodingAgent> providers;
    for (const TeamDraft& draft : drafts)
        if (!providers.contains(draft.provider))
            providers.append(draft.provider);
    for (CodingAgent provider : providers) {
        // A tool without a stored profile is checked with a default one that names just the agent.
        const settings_app::AgentLaunchProfile profile =
            profiles && profiles->contains(provider) ? profiles->value(provider) : settings_app::AgentLaunchProfile{.agent = provider};
        if (!profile.enabled)
            throw StateError(settings_app::codingAgentLabel(provider) + QStringLiteral("가 설정에서 숨겨져 있어요. 다른 에이전트를 선택해 주세요."));
        if (inputs_.checkTool) {
            co_await inputs_.checkTool(profile);
            // Stands directly after the wait, before inputs_ is read again.
            guard.check();
        }
    }
    // Stays trusted when no trust question was supplied.
    std::optional<core::WorkspaceTrust> trust = core::WorkspaceTrust::trusted;
    if (inputs_.confirmTrust) {
        trust = co_await inputs_.confirmTrust(root, QSet<CodingAgent>(providers.cbegin(), providers.cend()));
        guard.check();
    }
    // No answer ends the start quietly: nothing is thrown, so startRun() unlocks the page without
    // an error text.
    if (!trust)
        co_return;
    QList<TeamTaskSpec> specs;
    for (const TeamDraft& draft : drafts) {
        TeamTaskSpec spec;
        spec.title = draft.title.trimmed();
        spec.prompt = draft.prompt.trimmed();
        spec.provider = draft.provider;
        if (profiles && profiles->contains(draft.provider))
            spec.launchProfile = profiles->value(draft.provider);
        spec.interactive = true;
        spec.allowBuildNetwork = draft.allowBuildNetwork;
        spec.allowLoginNetwork = draft.allowLoginNetwork;
        specs.append(std::move(spec));
    }
    if (!inputs_.controller)
        throw StateError(AgentTeamFeature::closedMessage());
    co_await inputs_.controller->startRun(concurrency, root, std::move(specs), useEvidence);
    guard.check();
    // The notice appears only once the controller has accepted the run; a failed start leaves the
    // error text alone.
    if (*trust == core::WorkspaceTrust::untrusted)
        change([&] { noticeText_ = restrictedNotice; });
}

// QCoro tasks begin running when they are created, so the cancellation is already under way here
// and this only waits for its outcome. Success shows no text of its own.
QCoro::Task<void> AgentTeamPageModel::cancelWith(QCoro::Task<void> action)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> failure;
    try {
        co_await std::move(action);
    } catch (...) {
        failure = dialogFailureText(std::current_exception());
    }
    if (failure && guard.alive())
        change([&] { errorText_ = QStringLiteral("취소하지 못했습니다. ") + *failure; });
}

void AgentTeamPageModel::cancelRun(const QString& runId)
{
    if (inputs_.controller)
        detach(cancelWith(inputs_.controller->cancelRun(runId)), QStringLiteral("cancelling an agent-team run"));
}

void AgentTeamPageModel::cancelTask(const QString& runId, const QString& taskId)
{
    if (inputs_.controller)
        detach(cancelWith(inputs_.controller->cancelTask(runId, taskId)), QStringLiteral("cancelling an agent-team task"));
}

void AgentTeamPageModel::clearBlockedHosts()
{
    if (inputs_.controller)
        inputs_.controller->clearBlockedHosts();
}

void AgentTeamPageModel::openHistory()
{
    // The history screen opens over the context item, so nothing happens until one has been set.
    if (context_ && inputs_.controller)
        detach(showAgentHistory(context_, inputs_.controller), QStringLiteral("opening the agent history"));
}

void AgentTeamPageModel::chooseProject()
{
    // Leaving for another project is refused while a run is starting.
    if (inputs_.back && !starting_)
        inputs_.back();
}

void AgentTeamPageModel::openAgentSettings()
{
    if (inputs_.openAgentSettings)
        inputs_.openAgentSettings();
}

void AgentTeamPageModel::openTerminal(const QString& runId, const QString& taskId)
{
    if (context_ && inputs_.controller)
        detach(showAgentTeamTerminal(context_, inputs_.controller, runId, taskId), QStringLiteral("opening an agent terminal"));
}

void AgentTeamPageModel::showEvidence(const QString& runId, const QString& taskId)
{
    if (!inputs_.controller || !inputs_.showEvidence)
        return;
    // Searches the controller's current runs, so ids that are no longer there, or a task without a
    // trace, do nothing.
    for (const TeamRunSnapshot& run : inputs_.controller->runs())
        for (const TeamTaskSnapshot& task : run.tasks)
            if (run.id == runId && task.id == taskId)
                if (std::optional<knowledge_graph::KnowledgeTrace> trace = teamTaskTrace(task))
                    inputs_.showEvidence(std::move(*trace));
}

void AgentTeamPageModel::openWorktree(const QString& path)
{
    if (inputs_.openWorktree)
        inputs_.openWorktree(path);
}

void AgentTeamPageModel::copyPath(const QString& path)
{
    // Needs no test for an empty function, because the constructor fills in the system clipboard
    // when none was given.
    inputs_.writeClipboard(path);
    change([&] { noticeText_ = QStringLiteral("작업공간 경로를 복사했습니다."); });
}

} // namespace varnel::agent_team_app
