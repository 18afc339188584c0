/*
 * Reads and writes the preview preferences through a single process-wide queue, with a
 * process-wide set of preference stores whose cache is in doubt. Each public operation becomes an
 * action handed to ordered(), which waits its turn, reloads the store first if it is marked, and
 * then runs. Reads swallow failures and fall back to defaults, while writes pass them on to the
 * caller.
 */
#include "settings_app/preview/preview_settings_store.h"

#include "base/async.h"
#include "base/failures.h"

#include <QSet>
#include <ostream>

namespace varnel::settings_app {

namespace {

SerialQueue& previewSettingsChain()
{
    // A function-local static shared by all store objects, so copies made by different owners
    // still queue behind one another.
    static SerialQueue chain(QStringLiteral("the preview settings"));
    return chain;
}

// By address only: a store is never reached through this set, so one that is gone does no harm.
QSet<const core::PreferencesStore*>& marked()
{
    static QSet<const core::PreferencesStore*> stores;
    return stores;
}

QCoro::Task<void> reloadMarked(core::PreferencesStore* preferences)
{
    // Marked before the wait and unmarked only after the reload returns. If the reload throws, the
    // mark stays and the next operation tries again before it touches the store.
    marked().insert(preferences);
    co_await preferences->reload();
    marked().remove(preferences);
}

template <class T>
QCoro::Task<T> afterReload(core::PreferencesStore* preferences, std::function<QCoro::Task<T>(core::PreferencesStore*)> action)
{
    // Checked when the action's turn comes, not when it was queued, so a read queued behind a
    // failing write still sees the mark that write left.
    if (preferences && marked().contains(preferences))
        co_await reloadMarked(preferences);
    co_return co_await action(preferences);
}

QCoro::Task<void> writeOrReload(core::PreferencesStore* preferences, QString key, core::PreferenceValue value, QString failure)
{
    // Carried out of the handler because co_await is not allowed inside a catch block, and the
    // reload has to be awaited.
    std::exception_ptr error;
    try {
        bool stored = false;
        // Without preferences the flag stays false, so a missing store and a refused write both
        // end in the same StateError.
        if (preferences)
            stored = co_await preferences->setValue(key, value);
        if (!stored)
            throw StateError(failure);
    } catch (...) {
        error = std::current_exception();
    }
    // A failing reload keeps the mark and is the failure reported.
    if (error && preferences)
        co_await reloadMarked(preferences);
    if (error)
        std::rethrow_exception(error);
}

} // namespace

QString PreviewDisplayPreferences::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("PreviewDisplayPreferences(keepLastGood: %1, showAgentFiles: %2)")
        .arg(flag(keepLastGood), flag(showAgentFiles));
}

void PrintTo(const PreviewDisplayPreferences& preferences, std::ostream* out)
{
    *out << preferences.toString().toStdString();
}

bool PreviewSettingsStore::needsReload(const core::PreferencesStore* preferences) { return marked().contains(preferences); }

template <class T>
QCoro::Task<T> PreviewSettingsStore::ordered(std::function<QCoro::Task<T>(core::PreferencesStore*)> action) const
{
    core::PreferencesStore* preferences = preferences_;
    // The closure takes the pointer and not this: the store object is a small value that may be
    // gone before the queued action runs.
    return previewSettingsChain().run<T>([preferences, action = std::move(action)]() { return afterReload<T>(preferences, action); });
}

QCoro::Task<PreviewReflectTiming> PreviewSettingsStore::reflectTiming() const
{
    std::optional<PreviewReflectTiming> timing;
    try {
        QCoro::Task<std::optional<QString>> reading = ordered<std::optional<QString>>(
            [](core::PreferencesStore* preferences) -> QCoro::Task<std::optional<QString>> {
                co_return preferences ? preferences->getString(reflectTimingKey) : std::nullopt;
            });
        const std::optional<QString> stored = co_await std::move(reading);
        // A stored "manual" gives manual; a missing key leaves the optional empty and ends as
        // onSave below.
        if (stored)
            timing = parseEnum<PreviewReflectTiming>(*stored);
    } catch (...) {
        // Unreadable preferences leave the default timing.
    }
    co_return timing.value_or(PreviewReflectTiming::onSave);
}

QCoro::Task<bool> PreviewSettingsStore::reflectOnSave() const
{
    const PreviewReflectTiming timing = co_await reflectTiming();
    co_return timing == PreviewReflectTiming::onSave;
}

QCoro::Task<void> PreviewSettingsStore::setReflectTiming(PreviewReflectTiming timing) const
{
    return write(reflectTimingKey, core::PreferenceValue(enumName(timing)), QStringLiteral("Preview timing was not saved"));
}

QCoro::Task<PreviewDisplayPreferences> PreviewSettingsStore::displayPreferences() const
{
    try {
        QCoro::Task<PreviewDisplayPreferences> reading = ordered<PreviewDisplayPreferences>(
            [](core::PreferencesStore* preferences) -> QCoro::Task<PreviewDisplayPreferences> {
                if (!preferences)
                    co_return PreviewDisplayPreferences{};
                // Each flag falls back by itself: with showAgentFiles stored as false and nothing
                // stored for keepLastGood, the result is keepLastGood true and showAgentFiles
                // false.
                co_return PreviewDisplayPreferences{.keepLastGood = preferences->getBool(keepLastGoodKey).value_or(true),
                                                    .showAgentFiles = preferences->getBool(showAgentFilesKey).value_or(true)};
            });
        // Awaited here instead of handing the task back, so that a failure while reading is caught
        // by this handler and not by the caller.
        co_return co_await std::move(reading);
    } catch (...) {
        // As above: both flags on.
    }
    co_return PreviewDisplayPreferences{};
}

QCoro::Task<void> PreviewSettingsStore::setKeepLastGood(bool value) const
{
    return write(keepLastGoodKey, core::PreferenceValue(value), QStringLiteral("Preview preference was not saved"));
}

QCoro::Task<void> PreviewSettingsStore::setShowAgentFiles(bool value) const
{
    return write(showAgentFilesKey, core::PreferenceValue(value), QStringLiteral("Preview preference was not saved"));
}

QCoro::Task<void> PreviewSettingsStore::write(QString key, core::PreferenceValue value, QString failure) const
{
    // The closure owns its strings and value, since it runs after this call has returned.
    // writeOrReload takes them by value again, which gives its coroutine frame copies that do not
    // depend on the closure.
    return ordered<void>([key = std::move(key), value = std::move(value), failure = std::move(failure)](core::PreferencesStore* preferences) {
        return writeOrReload(preferences, key, value, failure);
    });
}

} // namespace varnel::settings_app
