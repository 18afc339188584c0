/*
 * Checks the read and write rules of the terminal settings store against an in-memory preferences
 * map. Reads start from raw values put straight into the map, writes go through the setters and
 * are then looked up in the map. A value that is not offered gives the default on reading and is
 * ignored on writing. A refused write is the failing case.
 */
#include "settings_app/terminal/terminal_settings_store.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using core::PreferenceValue;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

TEST(TerminalSettingsStore, ReadsOnlyOfferedValuesOfTheRightTypeAndTheDefaultsOtherwise)
{
    struct Case {
        std::optional<PreferenceValue> shell;
        std::optional<PreferenceValue> lines;
        QString expectedShell;
        int expectedLines;
    };
    // Each bad row breaks a rule in both columns: "tcsh" and 7000 have the right type but are not
    // offered, "Bash" differs from an offered name in case alone, and "10000" has the right digits
    // as a string. They all give "system" and 10000.
    const QList<Case> cases{
        {std::nullopt, std::nullopt, "system", 10000},
        {PreferenceValue(QStringLiteral("fish")), PreferenceValue(qint64(50000)), "fish", 50000},
        {PreferenceValue(QStringLiteral("pwsh")), PreferenceValue(qint64(20000)), "pwsh", 20000},
        {PreferenceValue(QStringLiteral("tcsh")), PreferenceValue(qint64(7000)), "system", 10000},
        {PreferenceValue(QStringLiteral("Bash")), PreferenceValue(QStringLiteral("10000")), "system", 10000},
        {PreferenceValue(true), PreferenceValue(5000.0), "system", 10000},
    };
    for (const Case& c : cases) {
        core::testing::InMemoryPreferencesStore preferences;
        if (c.shell)
            preferences.values.insert(TerminalSettingsStore::shellKey, *c.shell);
        if (c.lines)
            preferences.values.insert(TerminalSettingsStore::scrollbackKey, *c.lines);
        const TerminalSettingsStore store(&preferences);
        EXPECT_EQ(runTask(store.shellId()), c.expectedShell);
        EXPECT_EQ(runTask(store.scrollbackLines()), c.expectedLines);
    }
    // A store built without preferences answers with the same defaults.
    const TerminalSettingsStore none;
    EXPECT_EQ(runTask(none.shellId()), QStringLiteral("system"));
    EXPECT_EQ(runTask(none.scrollbackLines()), 10000);
}

TEST(TerminalSettingsStore, WritesOfferedValuesAndIgnoresOthers)
{
    core::testing::InMemoryPreferencesStore preferences;
    const TerminalSettingsStore store(&preferences);
    runTask(store.setScrollbackLines(7000));
    runTask(store.setShellId(QStringLiteral("tcsh")));
    // Checked before the valid writes, since afterwards the map could no longer show that 7000 and
    // "tcsh" left nothing behind.
    EXPECT_TRUE(preferences.values.isEmpty());
    runTask(store.setScrollbackLines(50000));
    runTask(store.setShellId(QStringLiteral("zsh")));
    // The type counts too: the number has to be stored as qint64, the type the read test uses for
    // its accepted line counts.
    EXPECT_EQ(preferences.values.value(TerminalSettingsStore::scrollbackKey), PreferenceValue(qint64(50000)));
    EXPECT_EQ(preferences.values.value(TerminalSettingsStore::shellKey), PreferenceValue(QStringLiteral("zsh")));
}

TEST(TerminalSettingsStore, AnUnconfirmedWriteFailsWithItsOwnText)
{
    core::testing::InMemoryPreferencesStore preferences;
    preferences.refuseWrites = true;
    const TerminalSettingsStore store(&preferences);
    EXPECT_EQ(expectFailure<StateError>(store.setShellId(QStringLiteral("bash"))).message(),
              QStringLiteral("셸 설정을 저장하지 못했어요. 다시 골라 주세요."));
    EXPECT_EQ(expectFailure<StateError>(store.setScrollbackLines(1000)).message(),
              QStringLiteral("터미널 설정을 저장하지 못했어요. 다시 골라 주세요."));
    // A value that is not offered is still no error.
    runTask(store.setScrollbackLines(7000));
}

} // namespace
} // namespace varnel::settings_app
