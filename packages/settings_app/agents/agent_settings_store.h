#pragma once
// The stored launch profiles of the coding agents and the default tool, over the application's
// preferences. The store keeps nothing of its own: every read goes to the preferences, so any
// number of stores over one preference store agree. Pages that show profiles watch the one
// process-wide revision, which rises after every complete save.
#include "settings_app/agent_launch_profile.h"

#include "core/contract/preferences_store.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>

namespace varnel::settings_app {

// A tool's profile by tool, in the tools' order (codex, claude, opencode).
using AgentProfiles = QMap<CodingAgent, AgentLaunchProfile>;

// How many profile saves completed in this process.
class AgentSettingsRevision : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    int value() const { return value_; }
    void raise();

signals:
    void changed();

private:
    int value_ = 0;
};

class AgentSettingsStore {
public:
    // The preferences outlive the store.
    explicit AgentSettingsStore(core::PreferencesStore* preferences);

    // "varnel.agents.profiles.v1.<tool>"
    static QString profileKey(CodingAgent agent);
    static QString defaultKey() { return QStringLiteral("varnel.agents.default"); }
    // The one counter of the process.
    static AgentSettingsRevision& revision();

    // Every tool's profile, "{}" for one never stored. Stored text that is not a JSON object, or a
    // field of the wrong type, raises FormatError: stored data is never repaired here.
    AgentProfiles load() const;
    // The stored default, codex when none or an unknown name is stored; FormatError for a stored
    // value that is not text.
    CodingAgent defaultAgent() const;
    // Refuses a command or model that is not one line (InvalidArgumentError, nothing written); writes
    // the profile, then the default when asked for and the profile is enabled; StateError when the
    // preferences did not confirm a write. The revision rises only after all of it.
    QCoro::Task<void> save(AgentLaunchProfile profile, bool makeDefault) const;

private:
    core::PreferencesStore* preferences_;
};

} // namespace varnel::settings_app
