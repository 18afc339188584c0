/*
 * Keeps the agent settings page and its editable cards in step with the stored preferences. A load
 * queued on the event loop fills data_, and syncCards then makes, updates or drops cards; opening
 * and leaving a tool's page pass through syncCards too. A card's actions run through perform,
 * which counts them and shows their closing text or failure. check and save also report to the
 * section, which adjusts versions_ and, after a save, loads again. Actions carry copies of what
 * they need, since the card or the section may be gone before they end.
 */
#include "settings_app/agents/agent_settings_section.h"

#include "settings_app/about/external_url_opener.h"
#include "settings_app/agents/agent_cli_probe.h"

#include "base/async.h"
#include "base/failures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace varnel::settings_app {

namespace {

// Ends in a space because the exception's text is appended directly.
const QString kFailedPrefix = QStringLiteral("완료하지 못했어요. ");

// Fills the functions the caller left empty, so the cards can call opener, copyText and probe
// without testing them. A supplied function is kept as it is.
AgentSettingsSectionInputs withDefaults(AgentSettingsSectionInputs inputs)
{
    if (!inputs.opener)
        inputs.opener = externalUrlOpener(inputs.launcher);
    if (!inputs.copyText)
        inputs.copyText = [](const QString& text) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        };
    if (!inputs.probe)
        inputs.probe = [probe = AgentCliProbe(inputs.launcher)](AgentLaunchProfile profile) { return probe.check(std::move(profile)); };
    return inputs;
}

// Wraps a text that is already known in a task, so an action with nothing to wait for can go
// through perform like the others.
QCoro::Task<QString> finished(QString status)
{
    co_return status;
}

QCoro::Task<QString> openGuide(UrlOpener opener, QString address)
{
    const bool opened = co_await opener(QUrl(address));
    // Refusal becomes an exception so that the card shows it as a failure, together with the
    // address to open by hand.
    if (!opened)
        throw StateError(QStringLiteral("브라우저에서 ") + address + QStringLiteral(" 을 열어 주세요."));
    co_return QStringLiteral("공식 설치 안내를 열었어요.");
}

QCoro::Task<QString> checkTool(AgentProbe probe, AgentLaunchProfile profile, std::function<void(QString, QString)> probed)
{
    QString version;
    version = co_await probe(profile);
    // Reached only when the probe succeeded; a throw goes on to AgentCard::performed and leaves
    // versions_ as it was. The command comes from the profile that was checked, so the section can
    // compare it with the saved one.
    probed(profile.command(), version);
    co_return version + QStringLiteral(" · 설치 확인됨 (로그인 상태는 별도 확인)");
}

QCoro::Task<QString> saveTool(AgentSettingsStore store, AgentLaunchProfile profile, bool makeDefault, std::function<void()> saved)
{
    co_await store.save(std::move(profile), makeDefault);
    // Runs after the store has finished, so the reload it starts reads the new values. If saving
    // throws, the section is not told and keeps its data.
    saved();
    co_return QStringLiteral("저장했어요. 새 작업부터 적용돼요.");
}

} // namespace

// The section

AgentSettingsSection::AgentSettingsSection(AgentSettingsSectionInputs inputs, QObject* parent)
    : QObject(parent), inputs_(withDefaults(std::move(inputs))), store_(inputs_.preferences)
{
    // This only queues the load, so a handler connected right after construction still hears the
    // first changed().
    reload();
}

AgentSettingsSection::~AgentSettingsSection() = default;

QString AgentSettingsSection::title() const
{
    if (!overview())
        return QStringLiteral("코딩 에이전트");
    // open and openUnavailable each clear the other's value, so at most one of the two is set
    // here.
    if (selected_)
        return codingAgentLabel(*selected_);
    return unavailable_.value_or(QStringLiteral("에이전트"));
}

QString AgentSettingsSection::description() const
{
    return overview() ? QStringLiteral("코딩 에이전트를 한곳에서 관리해요. 연결 안 된 것도 숨기지 않고 이유를 보여 줘요.")
                      : QStringLiteral("CLI를 설치하고 로그인한 뒤, 프로젝트에서 사용할 에이전트를 선택하세요. 저장한 옵션은 새 작업부터 적용됩니다.");
}

QString AgentSettingsSection::state() const
{
    // Must come before the data test: a failed load empties data_, which would otherwise read as
    // "loading".
    if (failed_)
        return QStringLiteral("failed");
    return data_ ? QStringLiteral("loaded") : QStringLiteral("loading");
}

QString AgentSettingsSection::alertMessage() const
{
    return QStringLiteral("Varnel에서 설치·인증과 실행을 아직 검증하지 않았어요. 현재 Codex, Claude Code, OpenCode 설정을 사용할 수 있어요.");
}

QVariantList AgentSettingsSection::rows() const
{
    QVariantList rows;
    if (!data_)
        return rows;
    for (const CodingAgent agent : {CodingAgent::claude, CodingAgent::codex}) {
        const bool found = versions_.contains(agent);
        QStringList subtitle;
        if (data_->defaultAgent == agent)
            subtitle << QStringLiteral("기본");
        // For a default tool whose check succeeded the parts join to "기본 · 로그인 상태는 별도 확인", and the
        // status is "설치됨".
        subtitle << (found ? QStringLiteral("로그인 상태는 별도 확인") : QStringLiteral("설치·로그인 확인 필요"));
        rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("agents.summary.") + enumName(agent)},
                                {QStringLiteral("title"), codingAgentLabel(agent)},
                                {QStringLiteral("status"), found ? QStringLiteral("설치됨") : QStringLiteral("확인 전")},
                                {QStringLiteral("subtitle"), subtitle.join(QStringLiteral(" · "))},
                                {QStringLiteral("openKey"), QStringLiteral("agents.open.") + enumName(agent)},
                                {QStringLiteral("tool"), enumName(agent)}});
    }
    // These names are no CodingAgent values, so the rows carry no tool for open(); openUnavailable
    // takes the name instead.
    for (const QString& name : {QStringLiteral("Gemini CLI"), QStringLiteral("Copilot CLI")})
        rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("agents.summary.") + name},
                                {QStringLiteral("title"), name},
                                {QStringLiteral("status"), QStringLiteral("사용 불가")},
                                {QStringLiteral("subtitle"), QStringLiteral("아직 검증 전이에요")},
                                {QStringLiteral("openKey"), QString()},
                                {QStringLiteral("tool"), QString()}});
    return rows;
}

QList<QObject*> AgentSettingsSection::cards() const
{
    // The list syncCards stored last, not a fresh one, so a reader sees the same cards that
    // cardsChanged announced.
    return shownCards_;
}

QList<QObject*> AgentSettingsSection::shownNow() const
{
    QList<QObject*> shown;
    if (!data_ || failed_)
        return shown;
    // Follows the order of shownTools, whatever order cards_ keeps its keys in.
    for (const CodingAgent agent : shownTools())
        if (AgentCard* card = cards_.value(agent))
            shown.append(card);
    return shown;
}

std::optional<QString> AgentSettingsSection::probedVersion(CodingAgent agent) const
{
    const auto found = versions_.constFind(agent);
    return found == versions_.cend() ? std::nullopt : std::optional(*found);
}

void AgentSettingsSection::reload()
{
    // A later reload makes this number stale and finishLoad then leaves at once, so several
    // reloads in a row read the store once.
    const quint64 generation = loads_.next();
    // Read from the event loop, so "loading" can show before the first data; a reload keeps the
    // data shown until the new data is in.
    QTimer::singleShot(0, this, [this, generation] { finishLoad(generation); });
}

void AgentSettingsSection::finishLoad(quint64 generation)
{
    if (!loads_.isCurrent(generation))
        return;
    try {
        // Both reads go into a local first, so data_ never pairs new profiles with an old default
        // agent.
        Loaded loaded;
        loaded.profiles = store_.load();
        loaded.defaultAgent = store_.defaultAgent();
        data_ = std::move(loaded);
        failed_ = false;
    } catch (...) {
        // With no data syncCards finds nothing to show, so a failed load also removes the cards
        // and whatever was typed in them.
        data_.reset();
        failed_ = true;
    }
    // Cards are brought up to date before the signal, so a handler that reads them finds the new
    // state.
    syncCards();
    emit changed();
}

QList<CodingAgent> AgentSettingsSection::shownTools() const
{
    if (!overview())
        return {CodingAgent::codex, CodingAgent::claude, CodingAgent::opencode};
    if (selected_)
        return {*selected_};
    return {};
}

void AgentSettingsSection::syncCards()
{
    const QList<CodingAgent> shown = data_ && !failed_ ? shownTools() : QList<CodingAgent>{};
    // A card that is no longer shown goes with its state, as a card that leaves the screen does.
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (shown.contains(it.key())) {
            ++it;
        } else {
            // Deletion waits for the event loop, because this call may come from a handler of the
            // card's own signal, which still needs the object when it returns.
            it.value()->deleteLater();
            it = cards_.erase(it);
        }
    }
    for (const CodingAgent agent : shown) {
        // A tool with nothing stored gets a default profile: no executable or model, enabled and
        // not limited to planning. The agent must be set explicitly, since the member's default is
        // codex.
        const AgentLaunchProfile profile = data_->profiles.value(agent, AgentLaunchProfile{.agent = agent});
        const bool isDefault = data_->defaultAgent == agent;
        // An existing card is updated in place, which keeps text that has been typed but not
        // saved.
        if (AgentCard* card = cards_.value(agent))
            card->update(profile, isDefault);
        else
            cards_.insert(agent, new AgentCard(this, profile, isDefault));
    }
    // The lists compare by pointer, so cards updated in place raise no cardsChanged and a view can
    // keep what it built for them.
    const QList<QObject*> before = std::exchange(shownCards_, shownNow());
    if (before != shownCards_)
        emit cardsChanged();
}

void AgentSettingsSection::open(const QString& tool)
{
    const std::optional<CodingAgent> agent = parseEnum<CodingAgent>(tool);
    // An unknown name leaves the current selection as it was.
    if (!overview() || !agent)
        return;
    selected_ = agent;
    unavailable_.reset();
    syncCards();
    emit changed();
}

void AgentSettingsSection::openUnavailable(const QString& name)
{
    if (!overview())
        return;
    unavailable_ = name;
    selected_.reset();
    syncCards();
    emit changed();
}

void AgentSettingsSection::back()
{
    selected_.reset();
    unavailable_.reset();
    syncCards();
    emit changed();
}

void AgentSettingsSection::saved(CodingAgent agent)
{
    // The version belonged to the executable as it was before the save, so the row returns to "확인
    // 전" until the next check, even if only the model changed.
    versions_.remove(agent);
    emit changed();
    reload();
}

void AgentSettingsSection::probed(CodingAgent agent, const QString& command, const QString& version)
{
    // Removed before the comparison, so a successful check of an unsaved path also takes away an
    // earlier version. With "/opt/a" saved and "/opt/b" typed, checking finds "/opt/b" and no
    // version is kept.
    versions_.remove(agent);
    // Only a version of the saved executable counts as installed: one found for a path typed but not
    // saved says nothing about what the runs will start.
    if (data_ && data_->profiles.contains(agent) && data_->profiles.value(agent).command() == command)
        versions_.insert(agent, version);
    emit changed();
}

// A card

AgentCard::AgentCard(AgentSettingsSection* section, AgentLaunchProfile profile, bool isDefault)
    : QObject(section), section_(section), saved_(std::move(profile)), isDefault_(isDefault), executable_(saved_.executable),
      model_(saved_.model), enabled_(saved_.enabled), planOnly_(saved_.planOnly), makeDefault_(isDefault)
{
}

QString AgentCard::modelPlaceholder() const
{
    return agent() == CodingAgent::opencode ? QStringLiteral("provider/model · 비우면 CLI 기본값")
                                            : QStringLiteral("모델 ID · 비우면 CLI 기본값");
}

QString AgentCard::modeDescription() const
{
    // Without a default case the compiler can warn when a tool is added but not described here.
    switch (agent()) {
    case CodingAgent::codex:
        return QStringLiteral("코드 수정은 승인 없이 자동 실행하고, 분석·계획은 read-only로 실행해요.");
    case CodingAgent::claude:
        return QStringLiteral("코드 수정은 승인 없이 자동 실행하고, 분석·계획은 plan 모드로 실행해요.");
    case CodingAgent::opencode:
        return QStringLiteral("코드 수정은 권한 요청을 자동 승인하고, 분석·계획은 plan 에이전트로 실행해요. 명시적으로 금지한 권한은 유지해요.");
    }
    return {};
}

AgentLaunchProfile AgentCard::edited() const
{
    // Text is taken as typed. command() trims it, so blanks around the path do not stop
    // AgentSettingsSection::probed from matching the saved executable.
    return {.agent = agent(), .executable = executable_, .model = model_, .enabled = enabled_, .planOnly = planOnly_};
}

void AgentCard::update(const AgentLaunchProfile& profile, bool isDefault)
{
    saved_ = profile;
    // Edited text and switches are left alone, so a reload caused by another card's save does not
    // wipe them. The default tick follows only a real change: when claude replaces codex, the
    // codex card's tick is cleared, while an unsaved tick on the opencode card stays.
    if (isDefault != isDefault_) {
        isDefault_ = isDefault;
        makeDefault_ = isDefault;
    }
    emit changed();
}

void AgentCard::setExecutable(const QString& text)
{
    // Stops the echo when a bound text field writes back the value it has just received. There is
    // no busy test, unlike for the switches: a running action works on its own copy of the
    // profile.
    if (text == executable_)
        return;
    executable_ = text;
    emit changed();
}

void AgentCard::setModel(const QString& text)
{
    if (text == model_)
        return;
    model_ = text;
    emit changed();
}

void AgentCard::setPlanOnly(bool planOnly)
{
    if (busy() || planOnly == planOnly_)
        return;
    planOnly_ = planOnly;
    emit changed();
}

void AgentCard::toggleEnabled()
{
    if (busy())
        return;
    enabled_ = !enabled_;
    emit changed();
}

void AgentCard::toggleMakeDefault()
{
    // A hidden tool cannot become the default.
    if (busy() || !enabled_)
        return;
    makeDefault_ = !makeDefault_;
    emit changed();
}

void AgentCard::openInstallGuide()
{
    if (!section_ || busy())
        return;
    // Copies go into the closure, so the guide can still open after the card or the section is
    // gone.
    perform([opener = section_->inputs_.opener, address = codingAgentInstallGuideUrl(agent())] { return openGuide(opener, address); });
}

void AgentCard::copyLoginCommand()
{
    // Always available, also while another action runs.
    if (!section_)
        return;
    // The copying happens when performed calls this closure inside its try, so a throw from it is
    // shown as a failure like any other.
    perform([copy = section_->inputs_.copyText, command = loginCommand()] {
        copy(command);
        return finished(QStringLiteral("로그인 명령을 복사했어요. 터미널에서 실행해 주세요."));
    });
}

void AgentCard::check()
{
    if (!section_ || busy())
        return;
    // The report goes to the section, not to the card: a version found after the person went back
    // is still recorded. If the section is gone as well, the pointer is null and the report is
    // skipped.
    QPointer<AgentSettingsSection> section = section_;
    const CodingAgent tool = agent();
    perform([probe = section_->inputs_.probe, profile = edited(), section, tool] {
        return checkTool(probe, profile, [section, tool](const QString& command, const QString& version) {
            if (section)
                section->probed(tool, command, version);
        });
    });
}

void AgentCard::save()
{
    if (!section_ || busy())
        return;
    QPointer<AgentSettingsSection> section = section_;
    const CodingAgent tool = agent();
    // Profile and default tick are fixed at the press. Text typed while the save runs is not part
    // of it and stays in the card as an unsaved edit.
    perform([store = section_->store_, profile = edited(), makeDefault = makeDefault_, section, tool] {
        return saveTool(store, profile, makeDefault, [section, tool] {
            if (section)
                section->saved(tool);
        });
    });
}

void AgentCard::perform(std::function<QCoro::Task<QString>()> action)
{
    ++running_;
    // Cleared at the start, so the previous action's message is not taken for this one's result.
    status_.clear();
    emit changed();
    varnel::detach(performed(this, lifetime_.guard(), std::move(action)), QStringLiteral("agent card action"));
}

// The guard is made in perform while the card surely exists, and the plain pointer is used only
// after the guard has been tested. The action lives in this coroutine's frame, which keeps its
// captures until it ends.
QCoro::Task<void> AgentCard::performed(AgentCard* card, LifetimeGuard guard, std::function<QCoro::Task<QString>()> action)
{
    QString status;
    try {
        status = co_await action();
    } catch (...) {
        status = kFailedPrefix + currentExceptionText(std::current_exception());
    }
    if (!guard.alive())
        co_return;
    // When actions overlap, the last to finish leaves its text. Copying during a check takes
    // running_ through 1, 2, 1 and 0, and the check's result replaces the copy message.
    card->status_ = status;
    // Busy while any action runs: copying the sign-in command during a check must not end the
    // check's busy state.
    --card->running_;
    emit card->changed();
}

} // namespace varnel::settings_app
