/*
 * Drives the update service on Linux settings with a scripted native side and in-memory
 * preferences, so a test decides what the channel answers. A test builds a configuration, turns it
 * into a service, opens the session and reads its status after awaiting a call. Configuration
 * faults are expected as session statuses, not as exceptions out of openSession().
 */
#include "update_app/service/varnel_update_service.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "desktop_updater/channel/method_channel_desktop_updater.h"
#include "desktop_updater/testing/release_feed_signing.h"
#include "desktop_updater/testing/scripted_desktop_updater_handler.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::update_app;
using varnel::testing::runTask;

namespace {

const QString validKeyId = QStringLiteral("release-0123456789abcdef01234567");

// Members are built in declaration order: the router must come before the handler and the
// platform, which both take it while being constructed.
class VarnelUpdateServiceTest : public ::testing::Test {
protected:
    VarnelUpdateService service(VarnelUpdateConfig config)
    {
        return VarnelUpdateService(std::move(config), QStringLiteral("linux"), platform, preferences, [](QString) -> QCoro::Task<void> { co_return; });
    }
    // Makes a new pair on each call and keeps just the public half, enough for a configuration
    // that must count as complete.
    QString validKey() const { return desktop_updater::testing::ThrowAwayKeyPair::generate().publicKeyBase64(); }

    core::testing::InMemoryPreferencesStore preferences;
    core::MethodChannelRouter router;
    desktop_updater::testing::ScriptedDesktopUpdaterHandler native{router};
    desktop_updater::MethodChannelDesktopUpdater platform{router};
};

} // namespace

TEST_F(VarnelUpdateServiceTest, NamesTheMissingSettingsInOrder)
{
    // Three empty settings give two names, feed address then public key: the empty key id gets no
    // entry of its own, and the Linux package id already has a default.
    EXPECT_EQ(VarnelUpdateConfig::of({}, {}, {}).missingOn(QStringLiteral("linux")), (QStringList{QStringLiteral("피드 주소"), QStringLiteral("서명 공개키")}));
    VarnelUpdateConfig config = VarnelUpdateConfig::of(QStringLiteral("updates.example.com"), validKeyId, validKey());
    EXPECT_EQ(config.feedUri(), QUrl(QStringLiteral("https://updates.example.com/desktop/updates/app-archive.json")));
    EXPECT_EQ(config.missingOn(QStringLiteral("linux")), QStringList());
    EXPECT_EQ(config.packageIdOn(QStringLiteral("linux")), QStringLiteral("com.varnel.linux.varnel"));
    EXPECT_EQ(config.packageIdOn(QStringLiteral("macos")), QStringLiteral("com.varnel.mac.varnel"));
    // Writing the fields directly bypasses of(), which turned the bare host into an https address.
    // The http scheme then counts as a missing feed and the two spaces as a missing package id,
    // while the keys stay present and unlisted.
    config.feed = QStringLiteral("http://updates.example.com/desktop/updates/app-archive.json");
    config.linuxPackageId = QStringLiteral("  ");
    EXPECT_EQ(config.missingOn(QStringLiteral("linux")), (QStringList{QStringLiteral("피드 주소"), QStringLiteral("패키지 ID")}));

    VarnelUpdateService withoutKeys = service(VarnelUpdateConfig::of(QStringLiteral("updates.example.com"), {}, {}));
    VarnelUpdateSession* session = runTask(withoutKeys.openSession());
    EXPECT_EQ(session->status(), VarnelUpdateStatus(VarnelUpdateNotConfigured{{QStringLiteral("서명 공개키")}}));
    EXPECT_EQ(runTask(withoutKeys.openSession()), session) << "one session for the life of the service";
    // Neither a check nor a launch recovery may move an unconfigured session or reach the native
    // side.
    runTask(session->check());
    runTask(withoutKeys.recoverOnLaunch());
    EXPECT_EQ(session->status(), VarnelUpdateStatus(VarnelUpdateNotConfigured{{QStringLiteral("서명 공개키")}}));
    EXPECT_TRUE(native.calls().isEmpty());
}

TEST_F(VarnelUpdateServiceTest, AnUnreadableKeyGivesAFailureThatCannotBeRetried)
{
    // The key is present, so nothing is reported as missing; reading it is what fails, and that
    // must end as a status.
    VarnelUpdateService broken = service(VarnelUpdateConfig::of(QStringLiteral("updates.example.com"), validKeyId, QStringLiteral("c2hvcnQ=")));
    VarnelUpdateSession* session = runTask(broken.openSession());
    const auto* failed = std::get_if<VarnelUpdateFailed>(&session->status());
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->message.startsWith(QStringLiteral("업데이트 설정을 읽지 못했습니다: FormatException: "))) << failed->message.toStdString();
    EXPECT_FALSE(failed->canRetry);
    EXPECT_FALSE(failed->interruptedInstall);
}

TEST_F(VarnelUpdateServiceTest, RunsTheInstallThroughTheRestartHook)
{
    VarnelUpdateService updates = service(VarnelUpdateConfig::of(QStringLiteral("127.0.0.1:1"), validKeyId, validKey()));
    int hookRuns = 0;
    // The unreachable co_return makes this lambda a coroutine, so the error travels in the
    // returned task and appears when that is awaited. The install operation it receives is never
    // called.
    updates.setRestartHook([&](std::function<QCoro::Task<void>()>) -> QCoro::Task<void> {
        ++hookRuns;
        throw StateError(QStringLiteral("Sign-in could not be quieted."));
        co_return;
    });
    VarnelUpdateSession* session = runTask(updates.openSession());
    runTask(session->install());
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(session->status(), VarnelUpdateStatus(VarnelUpdateFailed{QStringLiteral("Bad state: Sign-in could not be quieted."), false, true}));
}

TEST_F(VarnelUpdateServiceTest, LabelsTheRunningVersion)
{
    VarnelUpdateService updates = service(VarnelUpdateConfig::of({}, {}, {}));
    // The build number is optional, the version is not: a null or unparsable version gives no
    // label, even beside build 210.
    const struct {
        Json info;
        std::optional<QString> label;
    } cases[] = {
        {Json{{"version", "1.4.0"}, {"buildNumber", "210"}}, QStringLiteral("1.4.0 (빌드 210)")},
        {Json{{"version", "1.4.0"}, {"buildNumber", nullptr}}, QStringLiteral("1.4.0")},
        {Json{{"version", nullptr}, {"buildNumber", "210"}}, std::nullopt},
        {Json{{"version", "not a version"}, {"buildNumber", nullptr}}, std::nullopt},
        {Json(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.dump());
        // One service handles every row, so the label must follow the newest answer, not one
        // remembered from an earlier row.
        native.answer(QStringLiteral("getCurrentVersionInfo"), c.info);
        EXPECT_EQ(runTask(updates.currentVersionLabel()), c.label);
    }
}
