/*
 * Wires a DesktopUpdaterController to test doubles, so that a test can drive an update and then
 * look at what happened. Construction scripts the native version answer and publishes a feed; a
 * test may change either, then makes a controller, runs it, and reads back the states, opened
 * addresses, stage folders and stored marker. The controllers made here share the fixture's clock,
 * platform and key pair and call back into its lists, so none may outlive the fixture.
 */
#pragma once
// The controller against a signed feed on a loopback server, a scripted native side on the router, an
// in-memory preference store and fake time. The feed offers 2.0.0 (build 20) of a zip artifact; the
// running version is 1.0.0 (build 10) until a test says otherwise.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "desktop_updater/channel/method_channel_desktop_updater.h"
#include "desktop_updater/controller/desktop_updater_controller.h"
#include "desktop_updater/testing/failure_text.h"
#include "desktop_updater/testing/release_feed_signing.h"
#include "desktop_updater/testing/scripted_desktop_updater_handler.h"
#include "desktop_updater/testing/scripted_http_server.h"
#include "desktop_updater/testing/zip_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::desktop_updater::testing {

// Must equal the packageId in validDescriptorJson(), since the controllers are built with this
// one.
inline const QString controllerPackageId = QStringLiteral("com.varnel.varnel");

class ControllerFixture : public ::testing::Test {
protected:
    ControllerFixture()
    {
        runningVersion(QStringLiteral("1.0.0"), QStringLiteral("10"));
        publish();
    }

    // Replaces the earlier answer, so a test can call it again to change the version. Without a
    // build the answer carries a JSON null for buildNumber, not a missing key.
    void runningVersion(const QString& version, std::optional<QString> build)
    {
        native.answer(QStringLiteral("getCurrentVersionInfo"),
                      Json{{"version", toStd(version)}, {"buildNumber", build ? Json(toStd(*build)) : Json()}});
    }

    // Serves a signed index with one item 2.0.0 (build 20) and its signed descriptor; the patches
    // are merged into the index, its item and the descriptor before signing.
    void publish(Json itemPatch = Json::object(), Json indexPatch = Json::object(), Json descriptorPatch = Json::object())
    {
        Json descriptor = validDescriptorJson();
        // Digest and length are computed from the very bytes served below, so they agree unless
        // descriptorPatch changes them.
        descriptor["artifact"] = {{"kind", "zip"}, {"url", toStd(server.url("/artifact.zip").toString())},
                                  {"sha256", QCryptographicHash::hash(artifact, QCryptographicHash::Sha256).toHex().toStdString()},
                                  {"length", artifact.size()}};
        // A merge patch removes a member when its value is null, so {"channel": null} drops the
        // channel.
        descriptor.merge_patch(descriptorPatch);
        Json index = validIndexJson(QStringLiteral("2.0.0"), 20);
        index["items"][0]["release"] = toStd(server.url("/2.0.0/release.json").toString());
        index["items"][0].merge_patch(itemPatch);
        // Merge patches replace arrays whole: an indexPatch with its own "items" discards the item
        // built above, itemPatch included.
        index.merge_patch(indexPatch);
        // Signing comes after the patches, so a patched document still has a matching signature.
        // What is served is the parsed document written out again, not the patched JSON itself.
        const ReleaseIndex signedIndex = signIndex(ReleaseIndex::fromJson(index), pair);
        const ReleaseDescriptor signedDescriptor = signDescriptor(ReleaseDescriptor::fromJson(descriptor), pair);
        // Scripting a path replaces its queue, so publishing again takes the place of the earlier
        // feed.
        server.script(QStringLiteral("/app-archive.json"), {ScriptedResponse{.body = dumpJson(signedIndex.toJson())}});
        server.script(QStringLiteral("/2.0.0/release.json"), {ScriptedResponse{.body = dumpJson(signedDescriptor.toJson())}});
        server.script(QStringLiteral("/artifact.zip"), {ScriptedResponse{.body = artifact}});
    }

    UpdateClientOptions clientOptions()
    {
        // The delay hook completes at once, so a wait that goes through it costs no real time.
        return UpdateClientOptions{.temporaryFolder = temp.path(),
                                   .http = {.delay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; }},
                                   .clock = &time};
    }

    // Takes the recovery store from the caller, so a test can pass one of its own or let two
    // controllers share one. Without a feed the controller gets no index address.
    std::unique_ptr<DesktopUpdaterController> controllerOver(UpdateRecoveryStore& recoveryStore, bool withFeed = true)
    {
        auto made = std::make_unique<DesktopUpdaterController>(
            withFeed ? std::optional<QUrl>(server.url(QStringLiteral("/app-archive.json"))) : std::nullopt, controllerPackageId, recoveryStore,
            publicKeysOf(pair), platform, [this](QString url) -> QCoro::Task<void> {
                opened.append(url);
                co_return;
            },
            DesktopUpdaterControllerOptions{.clock = &time, .client = clientOptions()});
        // The controller is also the connection's context, so the connection ends with it. One
        // index is added per signal, so two signals in the same state leave the same index twice.
        QObject::connect(made.get(), &DesktopUpdaterController::changed, made.get(), [this, raw = made.get()] { seen.append(raw->state().index()); });
        return made;
    }
    std::unique_ptr<DesktopUpdaterController> controller(bool withFeed = true) { return controllerOver(store, withFeed); }

    // The stage folders the engine left in the temporary folder.
    QStringList stages() const
    {
        return QDir(temp.path()).entryList({ownedStagePrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    }
    // Reads the fixture's own store, not another one that was passed to controllerOver().
    std::optional<UpdateInstallRecoveryMarker> storedMarker() { return varnel::testing::runTask(store.readPendingInstall()); }
    static QStringList messagesOf(const DesktopUpdaterController& controller)
    {
        QStringList out;
        for (const UpdateDiagnosticEntry& entry : controller.diagnostics().entries())
            out.append(entry.message);
        return out;
    }
    // Gives an empty string in any state other than UpdateFailed.
    static QString failureTextOf(const DesktopUpdaterController& controller)
    {
        const auto* failed = std::get_if<UpdateFailed>(&controller.state());
        return failed ? currentExceptionText(failed->error) : QString();
    }

    // Declaration order matters: members are built downwards and destroyed upwards, so the
    // preferences precede the store, and the router precedes the handler, whose destructor still
    // calls it.
    QTemporaryDir temp;
    ScriptedHttpServer server;
    ThrowAwayKeyPair pair = ThrowAwayKeyPair::generate();
    varnel::testing::FakeTime time;
    core::testing::InMemoryPreferencesStore preferences;
    PreferencesUpdateRecoveryStore store{preferences};
    core::MethodChannelRouter router;
    ScriptedDesktopUpdaterHandler native{router};
    MethodChannelDesktopUpdater platform{router};
    QStringList opened;
    // The index of every state a controller of this fixture announced, in order.
    QList<size_t> seen;
    // The upper 16 bits of a zip entry's external attributes hold the Unix mode: 0100755 is a
    // regular file with rwxr-xr-x, which makes bin/varnel executable once the mode is applied.
    QByteArray artifact = buildZip({ZipEntrySpec{.name = "bin/varnel", .data = "#!/bin/sh\n", .externalAttributes = 0100755u << 16},
                                    ZipEntrySpec{.name = "README", .data = "hello"}});
};

// Gives the number to compare with the entries of `seen`, and stays right if the alternatives of
// UpdateState are reordered. S must be default-constructible.
template <class S>
size_t stateIndex()
{
    return UpdateState(S{}).index();
}

} // namespace varnel::desktop_updater::testing
