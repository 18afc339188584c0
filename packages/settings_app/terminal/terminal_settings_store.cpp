/*
 * Maps two preferences to values from fixed lists, which the reads and the writes both check. The
 * reads catch exceptions themselves, while a write reports an unconfirmed result by throwing,
 * which lets the settings section roll back its display.
 */
#include "settings_app/terminal/terminal_settings_store.h"

#include "base/failures.h"

namespace varnel::settings_app {

const QList<QString>& TerminalSettingsStore::shellIds()
{
    static const QList<QString> ids{systemShellId,          QStringLiteral("zsh"),        QStringLiteral("bash"),
                                    QStringLiteral("fish"), QStringLiteral("pwsh"),       QStringLiteral("powershell"),
                                    QStringLiteral("cmd")};
    return ids;
}

const QList<int>& TerminalSettingsStore::scrollbackChoices()
{
    static const QList<int> choices{1000, 5000, 10000, 20000, 50000};
    return choices;
}

QCoro::Task<QString> TerminalSettingsStore::shellId() const
{
    try {
        const std::optional<QString> stored = preferences_ ? preferences_->getString(shellKey) : std::nullopt;
        // A stored "tcsh" is not in the list and reads as "system"; the preference itself is left
        // as it is.
        if (stored && shellIds().contains(*stored))
            co_return *stored;
    } catch (...) {
        // A preference store that cannot answer leaves the system shell.
    }
    co_return systemShellId;
}

QCoro::Task<void> TerminalSettingsStore::setShellId(QString id) const
{
    if (!shellIds().contains(id))
        co_return;
    // Copied before the wait, so nothing after it reads a member of this store.
    core::PreferencesStore* preferences = preferences_;
    bool stored = false;
    if (preferences)
        stored = co_await preferences->setString(shellKey, id);
    // Having no preferences leaves `stored` false, so that case ends in the same error as a
    // refused write.
    if (!stored)
        throw StateError(shellWriteFailedText);
}

QCoro::Task<int> TerminalSettingsStore::scrollbackLines() const
{
    try {
        const std::optional<qint64> stored = preferences_ ? preferences_->getInt(scrollbackKey) : std::nullopt;
        // A stored 7000 is not one of the choices and reads as 10000, while 5000 is returned
        // unchanged.
        if (stored && scrollbackChoices().contains(*stored))
            co_return int(*stored);
    } catch (...) {
        // As above: the default length.
    }
    co_return defaultScrollbackLines;
}

QCoro::Task<void> TerminalSettingsStore::setScrollbackLines(int lines) const
{
    if (!scrollbackChoices().contains(lines))
        co_return;
    core::PreferencesStore* preferences = preferences_;
    bool stored = false;
    if (preferences)
        stored = co_await preferences->setValue(scrollbackKey, core::PreferenceValue(qint64(lines)));
    if (!stored)
        throw StateError(scrollbackWriteFailedText);
}

} // namespace varnel::settings_app
