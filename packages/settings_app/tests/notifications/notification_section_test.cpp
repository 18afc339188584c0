// The notification section in a scene over the service with a fake platform: what shows before,
// after and instead of the settings, the permission group per permission, and the toggles' states.

#include "settings_app/notifications/notification_section.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "settings_app/tests/notifications/notification_fakes.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace ui::settings_test;
using testing::FakePlatform;
using testing::RecordingPreferences;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;

// Tests below pick from this list by index, so the order matters: index 3 is the sound toggle, the
// one that is off by default.
const QStringList toggleKeys{QStringLiteral("varnel.settings.notifications.approval"), QStringLiteral("varnel.settings.notifications.failure"),
                             QStringLiteral("varnel.settings.notifications.limit"), QStringLiteral("varnel.settings.notifications.sound"),
                             QStringLiteral("varnel.settings.notifications.quietHours")};

TEST(NotificationSectionGeometry, PaddingFollowsTheWidthAndTheColumnStopsAt820)
{
    struct Case {
        double width, side, content;
    };
    // Below 700 the side padding is 20, from 700 on it is 44, and the content is what remains: 699
    // - 2*20 = 659 and 700 - 2*44 = 612. At 1200 the remaining 1112 is capped at 820, and at 30
    // the remaining -10 becomes 0.
    const Case cases[] = {{699, 20, 659}, {700, 44, 612}, {1200, 44, 820}, {30, 20, 0}};
    for (const Case& c : cases) {
        const NotificationSectionGeometry geometry = notificationSectionGeometry(c.width);
        EXPECT_EQ(geometry.sidePadding, c.side) << c.width;
        EXPECT_EQ(geometry.contentWidth, c.content) << c.width;
        EXPECT_EQ(geometry.verticalPadding, 32);
        EXPECT_EQ(geometry.itemGap, 18);
    }
}

class NotificationSectionView : public ::testing::Test {
protected:
    NotificationSectionView()
    {
        auto owned = std::make_unique<FakePlatform>();
        // The raw pointer has to be taken before the move, because the service then owns the fake.
        // It stays usable for as long as the service lives.
        platform = owned.get();
        service = std::make_unique<DesktopNotifications>(std::move(owned), preferences, time, QTimeZone::utc());
    }

    // The ASSERT inside only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void show(int width = 900)
    {
        scene = std::make_unique<vexa_kit::KitScene>(R"(
            Item {
                id: host
                objectName: "host"
                property QtObject service: null
                Loader {
                    width: parent.width; height: parent.height
                    active: host.service !== null
                    sourceComponent: NotificationSectionView { service: host.service }
                }
            })",
                                                     QStringList{QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")},
                                                     QSize(width, 900), QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        scene->item(QStringLiteral("host"))->setSize(QSizeF(width, 900));
        // Setting the service turns the Loader on and creates the section, which refreshes the
        // service at once. Whatever that first refresh should meet, such as a held permission or a
        // broken document, must be set up before show().
        scene->item(QStringLiteral("host"))->setProperty("service", QVariant::fromValue<QObject*>(service.get()));
        scene->grab();
    }
    QQuickItem* item(const QString& key) const { return scene->item(key); }
    bool shown(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found && found->isVisible();
    }
    // Returns the matching keys in the order of toggleKeys. A toggle that is not in the scene is
    // left out, so comparing the result with the full list also proves that all of them exist.
    QStringList togglesWhere(bool value, bool enabled) const
    {
        QStringList keys;
        for (const QString& key : toggleKeys) {
            QQuickItem* toggle = item(key);
            if (toggle && toggle->property("value").toBool() == value && toggle->property("isEnabled").toBool() == enabled)
                keys.append(key);
        }
        return keys;
    }
    void settle()
    {
        // Moves the scene on by 900 ms in three steps, drawing after each, so that a screenshot
        // does not catch it in its first frame.
        for (int frame = 0; frame < 3; ++frame) {
            scene->step(std::chrono::milliseconds(300));
            scene->grab();
        }
    }

    // Outlive the scene, which goes first.
    RecordingPreferences preferences;
    // This instant is noon in UTC, the zone the service is given, so the tests do not depend on
    // the machine's clock or time zone.
    FakeTime time{timestampFromEpochMicros(1'700'049'600'000'000)};
    FakePlatform* platform = nullptr;
    // Comes after the preferences and the clock it was constructed with, so it is destroyed before
    // them.
    std::unique_ptr<DesktopNotifications> service;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(NotificationSectionView, BeforeTheFirstRefreshItLoadsWithEveryToggleOffAndDisabled)
{
    // A fresh Completer is not complete, so permission() waits on it. The fake copies the hold
    // when it is called, so the swap must come before show().
    platform->permissionHold = Completer<>();
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(platform->permissionCalls, 1) << "showing the section refreshes the service";
    EXPECT_TRUE(shown(QStringLiteral("varnel.settings.notifications.loading")));
    EXPECT_EQ(togglesWhere(false, false), toggleKeys);
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.permission")));

    // The fake waits on a copy, yet completing this one releases it, since copies share their
    // state.
    platform->permissionHold.complete();
    // The refresh resumes in steps, so the test pumps until the snapshot is there before it looks
    // at the toggles.
    ASSERT_TRUE(pumpUntil([&] { return service->snapshot().has_value(); }));
    scene->grab();
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.loading")));
    // The defaults: everything on but the sound.
    EXPECT_EQ(togglesWhere(true, true), (QStringList{toggleKeys[0], toggleKeys[1], toggleKeys[2], toggleKeys[4]}));
    EXPECT_EQ(togglesWhere(false, true), QStringList{toggleKeys[3]});
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.permission"))) << "authorized";
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.error")));
}

TEST_F(NotificationSectionView, AFailedRefreshShowsTheReadFailureWithAReloadButton)
{
    // Starts from a valid default document and changes only the version, so the version alone is
    // what makes the read fail.
    Json broken = NotificationSnapshot().toJson();
    broken["version"] = 2;
    preferences.store(broken);
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.loading")));
    EXPECT_TRUE(shown(QStringLiteral("varnel.settings.notifications.error")));
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.notifications.error"))), QStringLiteral("알림 설정을 읽지 못했어요. 다시 불러와 주세요."));
    // Without a readable document there are no values to show or change, so the toggles stay as
    // they are while loading.
    EXPECT_EQ(togglesWhere(false, false), toggleKeys);
    QQuickItem* reload = item(QStringLiteral("varnel.settings.notifications.reload"));
    ASSERT_TRUE(reload && reload->isVisible());
    EXPECT_EQ(textOf(reload), QStringLiteral("다시 불러오기"));

    // Once the document reads again, the reload brings the toggles back.
    preferences.values.clear();
    // With the store emptied there is no document to refuse, so the reload ends in the defaults:
    // four toggles on and the sound off.
    clickCentre(*scene, reload);
    ASSERT_TRUE(pumpUntil([&] { return service->snapshot().has_value(); }));
    scene->grab();
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.error")));
    EXPECT_EQ(togglesWhere(true, true).size(), 4);
}

TEST_F(NotificationSectionView, EachPermissionHasItsTextAndAtMostOneButton)
{
    struct Case {
        NotificationPermission permission;
        QString text;
        QString button;
    };
    const Case cases[] = {
        {NotificationPermission::notDetermined, QStringLiteral("컴퓨터 알림을 받으려면 OS 알림 권한을 허용해 주세요."), QStringLiteral("컴퓨터 알림 허용")},
        {NotificationPermission::denied, QStringLiteral("OS 설정에서 Varnel 알림을 허용한 뒤 다시 확인해 주세요."), QStringLiteral("다시 확인")},
        {NotificationPermission::unsupported, QStringLiteral("이 플랫폼에서는 컴퓨터 알림을 지원하지 않아요. 알림 설정은 저장할 수 있어요."), QString()},
    };
    ASSERT_NO_FATAL_FAILURE(show());
    for (const Case& c : cases) {
        platform->granted = c.permission;
        // Refreshes the service under a section that is already showing, so each pass also checks
        // that the view follows a change of permission. The grab lets it redraw first.
        varnel::testing::runTask(service->refresh());
        scene->grab();
        EXPECT_TRUE(shown(QStringLiteral("varnel.settings.notifications.permission"))) << enumName(c.permission).toStdString();
        EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.notifications.permission.text"))), c.text);
        // An empty button text in the table means that no button may show, which is the
        // unsupported case.
        EXPECT_EQ(shown(QStringLiteral("varnel.settings.notifications.permission.button")), !c.button.isEmpty());
        if (!c.button.isEmpty()) {
            EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.notifications.permission.button"))), c.button);
        }
    }
}

TEST_F(NotificationSectionView, AllowingAsksTheOperatingSystem)
{
    platform->granted = NotificationPermission::notDetermined;
    ASSERT_NO_FATAL_FAILURE(show());
    // Holds requestPermission() only. The refresh made by show() went through permission(), which
    // waits on the other hold and has already finished.
    platform->hold = Completer<>();
    clickCentre(*scene, item(QStringLiteral("varnel.settings.notifications.permission.button")));
    EXPECT_TRUE(service->busy()) << "the request is running";
    // The four toggles that are on keep their value while the request runs and are only disabled.
    EXPECT_EQ(togglesWhere(true, false).size(), 4);
    EXPECT_FALSE(item(QStringLiteral("varnel.settings.notifications.permission.button"))->property("isEnabled").toBool());
    // The fake reads granted after its wait, so the value set here, before the release, is the one
    // the request returns.
    platform->granted = NotificationPermission::authorized;
    platform->hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return !service->busy(); }));
    scene->grab();
    EXPECT_FALSE(shown(QStringLiteral("varnel.settings.notifications.permission")));
}

TEST_F(NotificationSectionView, ATogglesChangeDisablesEveryToggleUntilItIsSaved)
{
    // The unsupported permission also shows that settings can be changed and saved where
    // notifications cannot be delivered.
    platform->granted = NotificationPermission::unsupported;
    ASSERT_NO_FATAL_FAILURE(show(1200));
    settle();
    scene->saveScreenshots(QStringLiteral("settings_notifications_section"));

    // setValue() copies the hold on entry, so it must be replaced before the click that starts the
    // write.
    preferences.writeHold = Completer<>();
    clickCentre(*scene, item(QStringLiteral("varnel.settings.notifications.sound")));
    EXPECT_TRUE(service->busy());
    // Adds both values together because only the disabled state matters here, not which value the
    // sound toggle shows during the save.
    EXPECT_EQ(togglesWhere(true, false).size() + togglesWhere(false, false).size(), 5) << "all disabled while saving";
    preferences.writeHold.complete();
    ASSERT_TRUE(pumpUntil([&] { return !service->busy(); }));
    scene->grab();
    // The click turned the sound on, so it joins the four defaults and all five are on.
    EXPECT_EQ(togglesWhere(true, true).size(), 5);
    EXPECT_EQ(preferences.stored()["preferences"]["sound"], true);
    EXPECT_TRUE(shown(QStringLiteral("varnel.settings.notifications.permission"))) << "unsupported still shows its text";
}

} // namespace
} // namespace varnel::settings_app
