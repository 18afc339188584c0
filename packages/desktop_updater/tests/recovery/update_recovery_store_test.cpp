/*
 * Checks how the marker of a pending update install is built, stored in preferences, read back and
 * removed. A marker is validated when created, written as JSON under a key for its channel, and
 * compared with a fresh readback before it counts as persisted. Text that cannot be read is moved
 * to a separate key, and a refused write or removal becomes an error. The preferences live in
 * memory and can be told to refuse.
 */
#include "desktop_updater/recovery/update_recovery_store.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "desktop_updater/testing/failure_text.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using core::testing::InMemoryPreferencesStore;
using desktop_updater::testing::failureOf;
using varnel::testing::runTask;

namespace {

// The key ends in the channel, which has to agree with the channel inside the marker.
const QString pendingKey = QStringLiteral("varnel.update.pending_install.stable");
const QString transaction = QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6");
// Sixty-four lowercase hex digits, the length of a SHA-256 digest; the upper-case form is used
// below as a bad value.
const QString digest(64, u'a');

UpdateInstallRecoveryMarker marker()
{
    // The microseconds stand for 2025-03-01 09:30:00 UTC. The spaces around the package id are
    // deliberate, to show that they are trimmed.
    return UpdateInstallRecoveryMarker::pendingV3(timestampFromEpochMicros(1740821400000000), QStringLiteral("1.0.0"), QStringLiteral("report"),
                                                  QStringLiteral(" com.varnel.varnel "), digest, QStringLiteral("/tmp/stage"), transaction, 20,
                                                  QStringLiteral("2.0.0"));
}

} // namespace

TEST(UpdateRecoveryStore, WritesTheTwelveKeysAndReadsThemBackExactly)
{
    InMemoryPreferencesStore preferences;
    PreferencesUpdateRecoveryStore store(preferences);
    const UpdateInstallRecoveryMarker written = marker();
    EXPECT_EQ(written.expectedPackageId, QStringLiteral("com.varnel.varnel"));
    runTask(store.writePendingInstall(written));
    // The stored text is compared as a whole, so key order, spacing and number format count too.
    // Package version, platform and channel are not passed to marker(); they are filled in
    // elsewhere.
    EXPECT_EQ(preferences.getString(pendingKey),
              QStringLiteral(R"({"createdAt":"2025-03-01T09:30:00.000Z","packageVersion":"3.2.3","platform":"linux","channel":"stable",)"
                             R"("appVersion":"1.0.0","updateVersion":"2.0.0","updateBuildNumber":20,"expectedPackageId":"com.varnel.varnel",)"
                             R"("stagingPath":"/tmp/stage","stageProvenanceSha256":"%1","diagnosticsText":"report","transactionId":"%2"})")
                  .arg(digest, transaction));
    const auto readBack = runTask(store.readPendingInstall());
    // Throws unless the marker read back equals the written one, so no exception is the passing
    // result.
    EXPECT_NO_THROW(persistedInstallTransactionFromExactReadback(readBack, written));

    // The same instant written with another zone is the same marker.
    QString text = *preferences.getString(pendingKey);
    // 18:30 at +09:00 is 09:30 UTC, so the comparison must go by the instant and not by the text.
    text.replace(QStringLiteral("2025-03-01T09:30:00.000Z"), QStringLiteral("2025-03-01T18:30:00+09:00"));
    runTask(preferences.setString(pendingKey, text));
    EXPECT_NO_THROW(persistedInstallTransactionFromExactReadback(runTask(store.readPendingInstall()), written));
    UpdateInstallRecoveryMarker other = written;
    // One differing field is enough for the readback to be refused.
    other.stagingPath = QStringLiteral("/tmp/other");
    EXPECT_EQ(failureOf([&] { persistedInstallTransactionFromExactReadback(runTask(store.readPendingInstall()), other); }),
              QStringLiteral("Bad state: Recovery marker readback did not match the write."));

    runTask(store.clearPendingInstall());
    EXPECT_FALSE(preferences.containsKey(pendingKey));
    // A missing marker is an ordinary empty result, not an error.
    EXPECT_EQ(runTask(store.readPendingInstall()), std::nullopt);
}

TEST(UpdateRecoveryStore, SetsAnUnreadableMarkerAsideOnce)
{
    // The cases cover the wrong top-level type, broken syntax, a quoted number and a missing key.
    // The last two edit valid JSON, and their patterns need compact output without spaces; if one
    // did not match, the marker would stay readable and the case would fail.
    const struct {
        const char* name;
        QString stored;
    } cases[] = {
        {"an array", QStringLiteral("[]")},
        {"not JSON", QStringLiteral("{oops")},
        {"build as text", QString::fromUtf8(dumpJson(marker().toJson())).replace(QStringLiteral("\"updateBuildNumber\":20"), QStringLiteral("\"updateBuildNumber\":\"42\""))},
        {"no platform", QString::fromUtf8(dumpJson(marker().toJson())).replace(QStringLiteral("\"platform\":\"linux\","), QString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so text set aside by an earlier one cannot satisfy the
        // check.
        InMemoryPreferencesStore preferences;
        PreferencesUpdateRecoveryStore store(preferences);
        runTask(preferences.setString(pendingKey, c.stored));
        EXPECT_EQ(runTask(store.readPendingInstall()), std::nullopt);
        EXPECT_FALSE(preferences.containsKey(pendingKey));
        // The original text is kept unchanged under the other key. With the pending key gone, the
        // next read finds nothing to set aside again.
        EXPECT_EQ(preferences.getString(UpdateRecoveryStore::unreadableKey), c.stored);
    }
    InMemoryPreferencesStore preferences;
    PreferencesUpdateRecoveryStore store(preferences);
    // This marker is well formed and differs just in its channel, so the read ignores it instead
    // of treating it as damaged.
    const QString beta = QString::fromUtf8(dumpJson(marker().toJson())).replace(QStringLiteral("\"channel\":\"stable\""), QStringLiteral("\"channel\":\"beta\""));
    runTask(preferences.setString(pendingKey, beta));
    EXPECT_EQ(runTask(store.readPendingInstall()), std::nullopt);
    EXPECT_EQ(preferences.getString(pendingKey), beta) << "a marker of another channel stays stored";
}

TEST(UpdateRecoveryStore, RefusesBadHandOffsAndUnconfirmedWrites)
{
    // Each row spoils one argument and keeps the others valid, so the reported field shows which
    // check refused it.
    const struct {
        QString transactionId, packageId, digest;
        const char* field;
        const char* message;
    } cases[] = {
        {transaction.toUpper(), QStringLiteral("p"), digest, "transactionId", "must be a lowercase UUID"},
        {transaction, QStringLiteral("  "), digest, "expectedPackageId", "must not be blank"},
        {transaction, QStringLiteral("p"), digest.toUpper(), "stageProvenanceSha256", "must be lowercase 64-hex SHA-256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            UpdateInstallRecoveryMarker::pendingV3(Timestamp{}, std::nullopt, QString(), c.packageId, c.digest, QStringLiteral("/s"), c.transactionId,
                                                   std::nullopt, QStringLiteral("2.0.0"));
            // Reached just when the bad value was accepted without an exception.
            FAIL();
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
        }
    }
    InMemoryPreferencesStore preferences;
    PreferencesUpdateRecoveryStore store(preferences);
    // The preferences now turn down the write, and the store has to report that instead of letting
    // the caller believe a marker exists.
    preferences.refuseWrites = true;
    EXPECT_EQ(failureOf([&] { runTask(store.writePendingInstall(marker())); }), QStringLiteral("Bad state: Recovery marker could not be stored."));
    preferences.refuseWrites = false;
    // A marker has to be stored first, so that the clear below has something to remove.
    runTask(store.writePendingInstall(marker()));
    preferences.refuseRemovals = true;
    EXPECT_EQ(failureOf([&] { runTask(store.clearPendingInstall()); }), QStringLiteral("Bad state: Recovery marker could not be cleared."));
}
