/*
 * Checks how PreviewSettingsStore maps stored values to preview settings and how it orders its
 * work on the preferences beneath it. Stores built on the same preferences object share one chain
 * of operations, and a pending reload is likewise looked up by that object. A write that is not
 * confirmed makes the store reload the preferences before it reports the failure; if the reload
 * fails too, the next operation starts with another one. Fakes cover mapping and order, and a JSON
 * file with a second writer covers the reload.
 */
#include "settings_app/preview/preview_settings_store.h"

#include "settings_app/tests/scripted_preferences.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/json_file_preferences_store.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using core::PreferenceValue;
using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using testing::ScriptedPreferences;


TEST(PreviewSettingsStore, ReadsTheStoredValuesOfTheRightTypeAndTheDefaultsOtherwise)
{
    struct Case {
        QHash<QString, PreferenceValue> stored;
        PreviewReflectTiming timing;
        PreviewDisplayPreferences display;
    };
    // The display pair is keepLastGood, then showAgentFiles. In the third row "Manual" is not the
    // exact word "manual", so the timing falls back to onSave while the valid false beside it
    // still counts. In the fourth, the number 1 and the text "false" have the wrong type, so the
    // defaults apply to both.
    const QList<Case> cases{
        {{}, PreviewReflectTiming::onSave, {true, true}},
        {{{"varnel.preview.reflect_timing", QStringLiteral("manual")}, {"varnel.preview.keep_last_good", false}},
         PreviewReflectTiming::manual, {false, true}},
        {{{"varnel.preview.reflect_timing", QStringLiteral("Manual")}, {"varnel.preview.show_agent_files", false}},
         PreviewReflectTiming::onSave, {true, false}},
        {{{"varnel.preview.reflect_timing", qint64(1)}, {"varnel.preview.keep_last_good", QStringLiteral("false")}},
         PreviewReflectTiming::onSave, {true, true}},
    };
    for (const Case& c : cases) {
        core::testing::InMemoryPreferencesStore preferences;
        preferences.values = c.stored;
        const PreviewSettingsStore store(&preferences);
        EXPECT_EQ(runTask(store.reflectTiming()), c.timing);
        EXPECT_EQ(runTask(store.reflectOnSave()), c.timing == PreviewReflectTiming::onSave);
        EXPECT_EQ(runTask(store.displayPreferences()), c.display);
    }
    // The text form carries the type's name, unlike the bare word kept in the preferences.
    EXPECT_EQ(toString(PreviewReflectTiming::onSave), QStringLiteral("PreviewReflectTiming.onSave"));
}

TEST(PreviewSettingsStore, WritesEachPreferenceByItsNameAndType)
{
    core::testing::InMemoryPreferencesStore preferences;
    const PreviewSettingsStore store(&preferences);
    runTask(store.setReflectTiming(PreviewReflectTiming::manual));
    runTask(store.setKeepLastGood(false));
    runTask(store.setShowAgentFiles(false));
    // The keys are spelled out rather than taken from the constants, so a changed constant fails
    // here; values saved under the old key would no longer be found.
    EXPECT_EQ(preferences.values.value("varnel.preview.reflect_timing"), PreferenceValue(QStringLiteral("manual")));
    EXPECT_EQ(preferences.values.value("varnel.preview.keep_last_good"), PreferenceValue(false));
    EXPECT_EQ(preferences.values.value("varnel.preview.show_agent_files"), PreferenceValue(false));
    EXPECT_FALSE(runTask(store.reflectOnSave()));
}

TEST(PreviewSettingsStore, OperationsOfAllStoresCompleteInTheOrderStarted)
{
    core::testing::InMemoryPreferencesStore memory;
    ScriptedPreferences preferences(memory);
    preferences.gate = Completer<>();
    const PreviewSettingsStore first(&preferences);
    const PreviewSettingsStore second(&preferences);
    auto held = SharedOperation<void>(first.setKeepLastGood(false));
    auto read = SharedOperation<PreviewDisplayPreferences>(second.displayPreferences());
    auto later = SharedOperation<void>(first.setShowAgentFiles(false));
    QCoreApplication::processEvents();
    // A write is logged before it waits at the gate, so this single entry means that the read and
    // the later write have not reached the preferences.
    EXPECT_EQ(preferences.log, QStringList{"write varnel.preview.keep_last_good"});
    EXPECT_FALSE(read.isCompleted());
    preferences.gate->complete();
    ASSERT_TRUE(pumpUntil([&] { return later.isCompleted(); }));
    EXPECT_EQ(preferences.log, (QStringList{"write varnel.preview.keep_last_good", "read varnel.preview.keep_last_good",
                                            "read varnel.preview.show_agent_files", "write varnel.preview.show_agent_files"}));
    // The read waited for the write before it, and not for the one after.
    EXPECT_EQ(runTask(read.future()), (PreviewDisplayPreferences{.keepLastGood = false, .showAgentFiles = true}));
}

TEST(PreviewSettingsStore, AFailedWriteNeverBlocksTheChain)
{
    core::testing::InMemoryPreferencesStore preferences;
    preferences.refuseWrites = true;
    const PreviewSettingsStore store(&preferences);
    EXPECT_EQ(expectFailure<StateError>(store.setKeepLastGood(false)).message(), QStringLiteral("Preview preference was not saved"));
    EXPECT_EQ(expectFailure<StateError>(store.setReflectTiming(PreviewReflectTiming::manual)).message(),
              QStringLiteral("Preview timing was not saved"));
    // The two failures above do not stop this read, which finds nothing stored and gives the
    // defaults.
    EXPECT_EQ(runTask(store.displayPreferences()), PreviewDisplayPreferences{});
    // A store without preferences fails a write with the same error as a refused one.
    EXPECT_EQ(expectFailure<StateError>(PreviewSettingsStore().setShowAgentFiles(true)).message(),
              QStringLiteral("Preview preference was not saved"));
}

// Uses a real file, because a cache has to fall behind its file before a reload can make a
// difference.
class PreviewSettingsFileTest : public varnel::testing::WorkspaceTest {};

TEST_F(PreviewSettingsFileTest, AnUnconfirmedWriteReloadsThePreferenceFileBeforeTheNextRead)
{
    const QString file = workspace.path("preferences.json");
    core::JsonFilePreferencesStore cached(file);
    ScriptedPreferences preferences(cached);
    const PreviewSettingsStore store(&preferences);
    EXPECT_EQ(runTask(store.displayPreferences()), PreviewDisplayPreferences{});
    // Another writer changes the file behind the store's cache.
    core::JsonFilePreferencesStore other(file);
    ASSERT_TRUE(runTask(other.setValue(PreviewSettingsStore::showAgentFilesKey, false)));
    // Still the defaults, from the cache; the new value read at the end therefore comes from the
    // reload.
    EXPECT_EQ(runTask(store.displayPreferences()), PreviewDisplayPreferences{});
    preferences.refuseWrites = true;
    expectFailure<StateError>(store.setKeepLastGood(false));
    // The reload has already run by the time the failure arrives.
    EXPECT_EQ(preferences.reloads, 1);
    EXPECT_FALSE(PreviewSettingsStore::needsReload(&preferences));
    // showAgentFiles comes from the other writer; keepLastGood stays true because the refused
    // write did not reach the file.
    EXPECT_EQ(runTask(store.displayPreferences()), (PreviewDisplayPreferences{.keepLastGood = true, .showAgentFiles = false}));
}

TEST_F(PreviewSettingsFileTest, AReloadThatFailsIsTheFailureAndTheNextOperationReloadsFirst)
{
    const QString file = workspace.path("preferences.json");
    core::JsonFilePreferencesStore cached(file);
    ScriptedPreferences preferences(cached);
    const PreviewSettingsStore store(&preferences);
    core::JsonFilePreferencesStore other(file);
    ASSERT_TRUE(runTask(other.setValue(PreviewSettingsStore::reflectTimingKey, QStringLiteral("manual"))));
    preferences.refuseWrites = true;
    // Fails one reload and then resets itself, so the next one goes through.
    preferences.failNextReload = true;
    // The reload's error replaces the usual "Preview preference was not saved".
    EXPECT_EQ(expectFailure<StateError>(store.setShowAgentFiles(false)).message(), QStringLiteral("the disk is gone"));
    EXPECT_TRUE(PreviewSettingsStore::needsReload(&preferences));
    EXPECT_EQ(runTask(store.reflectTiming()), PreviewReflectTiming::manual);
    // The failed attempt counts as well: one after the refused write, one before the read above.
    EXPECT_EQ(preferences.reloads, 2);
    EXPECT_FALSE(PreviewSettingsStore::needsReload(&preferences));
}

} // namespace
} // namespace varnel::settings_app
