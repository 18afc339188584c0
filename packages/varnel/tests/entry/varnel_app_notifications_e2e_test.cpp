// The desktop notifications in the whole entry on a real X display, with the host's notification
// bridge over a notification service on a bus of the walk's own: the settings' "알림" section shows
// the stored preferences and saves a change, a usage-limit notice reaches the desktop through the
// service, the channel and the bridge, and clicking it brings the window forward. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "host/notification_bridge.h"
#include "settings_app/notifications/desktop_notifications.h"
#include "settings_app/testing/notification_service_stand_in.h"

#include <QDateTime>

namespace varnel::app::notifications_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using varnel::testing::pumpUntil;

class VarnelNotificationsEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelNotificationsEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("notifications")) {}

    void TearDown() override
    {
        SignedInWorkbenchWalk::TearDown();
        bridge.reset();
    }

    settings_app::testing::NotificationServiceStandIn desktop;
    std::unique_ptr<host::NotificationBridge> bridge;
};

TEST_F(VarnelNotificationsEndToEndTest, TheSectionSavesAPreferenceAndAUsageLimitNoticeReachesTheDesktop)
{
    ASSERT_TRUE(desktop.serve()) << desktop.address().toStdString();
    adjustHost = [this](VarnelAppHost& host) {
        // The walk's window is the program's main window; the bridge lives on the host's router.
        bridge = std::make_unique<host::NotificationBridge>(toHost, window.get(), desktop.client(QStringLiteral("varnel-walk-notifications")));
        host.makeNotifications = [this](core::PreferencesStore& preferences, core::MethodChannelRouter&) {
            return std::make_unique<settings_app::DesktopNotifications>(
                std::make_unique<settings_app::NativeDesktopNotificationPlatform>(toHost), preferences, SystemClock::instance(),
                // Noon all day long: the quiet hours would hold the notice for the morning.
                QTimeZone(12 * 3600 - int(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay() / 1000)));
        };
    };
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);
    settings_app::DesktopNotifications* notifications = entry->notifications();
    ASSERT_TRUE(pumpUntil([&] { return notifications->permission() == settings_app::NotificationPermission::authorized; }, kStepLimit));

    // Ctrl+, opens the settings; "알림" shows the section with the stored preferences.
    QQuickItem* settings = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (!shown(settings))
            QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
        return shown(settings = findInWindow(root, QStringLiteral("varnel.settings.page")));
    }, kStepLimit)) << "Ctrl+, opened no settings page";
    QQuickItem* sound = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* entryButton = findInWindow(settings, QStringLiteral("varnel.settings.nav.notifications"));
        if (!shown(sound) && shown(entryButton))
            click(*window, entryButton);
        sound = findInWindow(settings, QStringLiteral("varnel.settings.notifications.sound"));
        return shown(sound) && sound->property("isEnabled").toBool();
    }, kStepLimit)) << "the notification section did not show working toggles";
    EXPECT_FALSE(shown(findInWindow(settings, QStringLiteral("varnel.settings.notifications.permission"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-notifications-walk.png")));

    // The sound switched on is saved; a press during the section's settle may miss, so press again.
    // The section rebuilds its rows when the stored preferences change: the toggle is found anew each time.
    ASSERT_TRUE(pumpUntil([&] {
        sound = findInWindow(settings, QStringLiteral("varnel.settings.notifications.sound"));
        if (shown(sound) && !sound->property("value").toBool() && !notifications->busy())
            click(*window, sound);
        return notifications->snapshot() && notifications->snapshot()->preferences().sound && !notifications->busy();
    }, kStepLimit));
    ASSERT_TRUE(drawFrames(*window, 2));
    sound = findInWindow(settings, QStringLiteral("varnel.settings.notifications.sound"));
    ASSERT_TRUE(shown(sound));
    EXPECT_TRUE(sound->property("value").toBool());

    // The usage limit as the entry tells of it, now with the sound's hint.
    const settings_app::NotificationDelivery delivery = varnel::testing::runTask(notifications->emit_(settings_app::DesktopAttention{
        VarnelAppEntry::usageLimitId, settings_app::DesktopAttentionKind::limit, QStringLiteral("AI 사용 한도에 닿았어요"),
        QStringLiteral("앱에서 사용 한도를 확인한 뒤 작업을 이어갈 수 있어요.")}), kStepLimit);
    ASSERT_EQ(delivery, settings_app::NotificationDelivery::submitted);
    ASSERT_EQ(desktop.received.size(), 1);
    EXPECT_EQ(desktop.received[0].title, QStringLiteral("AI 사용 한도에 닿았어요"));
    EXPECT_EQ(desktop.received[0].hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));

    // Clicking it brings the minimised window back.
    window->showMinimized();
    ASSERT_TRUE(pumpUntil([&] { return window->windowStates() & Qt::WindowMinimized; }, kStepLimit));
    ASSERT_TRUE(pumpUntil([&] {
        desktop.click(desktop.received[0].number);
        return pumpUntil([&] { return !(window->windowStates() & Qt::WindowMinimized) && window->isExposed(); }, std::chrono::seconds(3));
    }, kStepLimit)) << "the click left the window minimised";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/notifications-walk-raised.png")));
}

} // namespace
} // namespace varnel::app::notifications_walk
