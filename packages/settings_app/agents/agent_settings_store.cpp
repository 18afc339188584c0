/*
 * Keeps one JSON text per tool under that tool's own key, plus the name of the default tool under
 * another. Reads go straight to the preferences and throw at the first malformed entry, so one bad
 * profile fails the whole load. A save tests the text, writes the profile, may then write the
 * default, and at the end raises the shared revision so that watchers know to read again.
 */
#include "settings_app/agents/agent_settings_store.h"

#include "base/failure_kinds.h"
#include "base/json.h"

namespace varnel::settings_app {

namespace {

// A NUL character counts as a break as well, so it is refused together with CR and LF.
bool breaksTheLine(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

} // namespace

void AgentSettingsRevision::raise()
{
    // Counted before the signal, so a listener that reads the value inside its handler sees the
    // new number.
    ++value_;
    emit changed();
}

AgentSettingsStore::AgentSettingsStore(core::PreferencesStore* preferences) : preferences_(preferences) {}

QString AgentSettingsStore::profileKey(CodingAgent agent)
{
    return QStringLiteral("varnel.agents.profiles.v1.") + enumName(agent);
}

AgentSettingsRevision& AgentSettingsStore::revision()
{
    static AgentSettingsRevision counter;
    return counter;
}

AgentProfiles AgentSettingsStore::load() const
{
    AgentProfiles profiles;
    for (int index = 0; index < enumCount<CodingAgent>(); ++index) {
        // The cast relies on the tools' values running from 0 without gaps.
        const auto agent = CodingAgent(index);
        const QString key = profileKey(agent);
        const std::optional<core::PreferenceValue> stored = preferences_->value(key);
        // A tool never stored goes through the same parsing as a stored one, as an empty object,
        // so its defaults come from `fromJson` alone.
        QString text = QStringLiteral("{}");
        if (stored) {
            if (!std::holds_alternative<QString>(*stored))
                throw FormatError::at(key, QStringLiteral("텍스트가 아니다"));
            text = std::get<QString>(*stored);
        }
        const Json object = parseJson(text.toUtf8(), key);
        if (!object.is_object())
            throw FormatError::at(key, QStringLiteral("객체가 아니다: %1").arg(jsonTypeName(object)));
        profiles.insert(agent, AgentLaunchProfile::fromJson(agent, object));
    }
    return profiles;
}

CodingAgent AgentSettingsStore::defaultAgent() const
{
    const std::optional<core::PreferenceValue> stored = preferences_->value(defaultKey());
    if (!stored)
        return CodingAgent::codex;
    if (!std::holds_alternative<QString>(*stored))
        throw FormatError::at(defaultKey(), QStringLiteral("텍스트가 아니다"));
    return parseEnum<CodingAgent>(std::get<QString>(*stored)).value_or(CodingAgent::codex);
}

QCoro::Task<void> AgentSettingsStore::save(AgentLaunchProfile profile, bool makeDefault) const
{
    // The command is tested after trimming (line breaks around a pasted path are no error); the model
    // as typed, because the tools take it verbatim.
    if (breaksTheLine(profile.command()) || breaksTheLine(profile.model))
        throw UnquotedArgumentError(QStringLiteral("profile"), QStringLiteral("실행 경로와 모델은 한 줄로 입력해 주세요."));
    // Past this point the coroutine uses only this pointer, its own copy of the profile and static
    // functions, so a pending write needs the preferences alive but not the store.
    core::PreferencesStore* preferences = preferences_;
    const QString text = QString::fromUtf8(dumpJson(profile.toJson()));
    bool stored = co_await preferences->setString(profileKey(profile.agent), text);
    if (!stored)
        throw StateError(QStringLiteral("에이전트 설정을 저장하지 못했습니다."));
    // Asking to make a disabled tool the default is dropped without an error. When this second
    // write fails, the profile is already stored but the revision has not risen.
    if (makeDefault && profile.enabled) {
        stored = co_await preferences->setString(defaultKey(), enumName(profile.agent));
        if (!stored)
            throw StateError(QStringLiteral("기본 에이전트를 저장하지 못했습니다."));
    }
    revision().raise();
}

} // namespace varnel::settings_app
