#pragma once
// The live preview's three preferences: when code changes reach the previewed app, whether the
// preview keeps its last good screen on an error, and whether it marks the files an agent edits.
// Every read and write of every store object runs on one chain for the whole process, in the order
// started. A write that fails marks its preference store, which is reloaded from disk before
// anything else reads it, so nobody goes on from a cache the failed write may have left wrong.

#include "base/enum_text.h"
#include "core/contract/preferences_store.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <iosfwd>

namespace varnel::settings_app {

VARNEL_ENUM(PreviewReflectTiming, onSave, manual)

struct PreviewDisplayPreferences {
    bool keepLastGood = true;
    bool showAgentFiles = true;

    bool operator==(const PreviewDisplayPreferences&) const = default;
    QString toString() const;
};

void PrintTo(const PreviewDisplayPreferences& preferences, std::ostream* out);

class PreviewSettingsStore {
public:
    static inline const QString reflectTimingKey = QStringLiteral("varnel.preview.reflect_timing");
    static inline const QString keepLastGoodKey = QStringLiteral("varnel.preview.keep_last_good");
    static inline const QString showAgentFilesKey = QStringLiteral("varnel.preview.show_agent_files");

    // The preferences outlive every operation; without any, reads give the defaults and writes fail.
    explicit PreviewSettingsStore(core::PreferencesStore* preferences = nullptr) : preferences_(preferences) {}

    // onSave for anything but a stored "manual", and whenever the preferences cannot be read.
    QCoro::Task<PreviewReflectTiming> reflectTiming() const;
    // Whether a running preview takes a save at once.
    QCoro::Task<bool> reflectOnSave() const;
    // StateError "Preview timing was not saved" when the preferences do not confirm it.
    QCoro::Task<void> setReflectTiming(PreviewReflectTiming timing) const;
    // Each flag true unless a boolean false is stored.
    QCoro::Task<PreviewDisplayPreferences> displayPreferences() const;
    // StateError "Preview preference was not saved" when the preferences do not confirm it.
    QCoro::Task<void> setKeepLastGood(bool value) const;
    QCoro::Task<void> setShowAgentFiles(bool value) const;

    // Whether the preferences must be read from disk before their next use.
    static bool needsReload(const core::PreferencesStore* preferences);

private:
    template <class T>
    QCoro::Task<T> ordered(std::function<QCoro::Task<T>(core::PreferencesStore* preferences)> action) const;
    QCoro::Task<void> write(QString key, core::PreferenceValue value, QString failure) const;

    core::PreferencesStore* preferences_;
};

} // namespace varnel::settings_app
