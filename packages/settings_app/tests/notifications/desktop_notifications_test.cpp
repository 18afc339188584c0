#include "settings_app/notifications/desktop_notifications.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "settings_app/tests/notifications/notification_service_stand_in.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using testing::NotificationServiceStandIn;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.address().startsWith(QStringLiteral("unix:"))) << service.address().toStdString();
        ASSERT_TRUE(service.serve());
        runTask(notifications.refresh());
        ASSERT_TRUE(notifications.permitted());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("varnel-notification-client")); }

    static DesktopAttention notice(QString id, QString title = QStringLiteral("파일 변경을 확인해 주세요"),
                                   QString body = QStringLiteral("에이전트가 파일을 바꾸려고 해요."))
    {
        return {std::move(id), DesktopAttentionKind::approval, std::move(title), std::move(body)};
    }

    NotificationServiceStandIn service;
    FakeTime time;
    DesktopNotifications notifications{time, QDBusConnection::connectToBus(service.address(), QStringLiteral("varnel-notification-client"))};
};

TEST_F(DesktopNotificationsTest, TheServiceReceivesTheTitleAndBody)
{
    ASSERT_TRUE(notifications.emitAttention(notice(QStringLiteral("agent:c1:approval:1"))));
    ASSERT_TRUE(pumpUntil([&] { return service.received.size() == 1; }));
    EXPECT_EQ(service.received[0].app, QStringLiteral("Varnel"));
    EXPECT_EQ(service.received[0].title, QStringLiteral("파일 변경을 확인해 주세요"));
    EXPECT_EQ(service.received[0].body, QStringLiteral("에이전트가 파일을 바꾸려고 해요."));
}

TEST_F(DesktopNotificationsTest, TheSameIdWithinFiveMinutesIsDeliveredOnce)
{
    const DesktopAttention first = notice(QStringLiteral("agent:c1:failure:1"));
    EXPECT_TRUE(notifications.emitAttention(first));
    time.advance(std::chrono::minutes(5) - std::chrono::microseconds(1));
    EXPECT_FALSE(notifications.emitAttention(first));
    EXPECT_TRUE(notifications.emitAttention(notice(QStringLiteral("agent:c2:failure:2"))));
    time.advance(std::chrono::microseconds(1));
    EXPECT_TRUE(notifications.emitAttention(first));
    ASSERT_TRUE(pumpUntil([&] { return service.received.size() == 3; }));
}

TEST_F(DesktopNotificationsTest, TextsOutOfBoundsAreRefused)
{
    struct Case {
        const char* name;
        DesktopAttention attention;
        bool delivered;
    };
    const QString id160(160, QLatin1Char('i'));
    const Case cases[] = {
        {"empty id", notice(QString()), false},
        {"160-character id", notice(id160), true},
        {"161-character id", notice(id160 + QLatin1Char('i')), false},
        {"120-character title", notice(QStringLiteral("t120"), QString(120, QChar(0xAC00))), true},
        {"121-character title", notice(QStringLiteral("t121"), QString(121, QChar(0xAC00))), false},
        {"500-character body", notice(QStringLiteral("b500"), QStringLiteral("t"), QString(500, QLatin1Char('b'))), true},
        {"501-character body", notice(QStringLiteral("b501"), QStringLiteral("t"), QString(501, QLatin1Char('b'))), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notifications.emitAttention(c.attention), c.delivered) << c.name;
    ASSERT_TRUE(pumpUntil([&] { return service.received.size() == 3; }));
}

TEST(DesktopNotificationsWithoutService, DeliverNothing)
{
    FakeTime time;
    DesktopNotifications notifications(time, QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/varnel-bus"),
                                                                           QStringLiteral("varnel-notification-nowhere")));
    runTask(notifications.refresh());
    EXPECT_FALSE(notifications.permitted());
    EXPECT_FALSE(notifications.emitAttention({QStringLiteral("a"), DesktopAttentionKind::limit, QStringLiteral("t"), QStringLiteral("b")}));
    QDBusConnection::disconnectFromBus(QStringLiteral("varnel-notification-nowhere"));
}

TEST(DesktopNotificationsWithoutService, ABusWithoutTheServiceGivesNoPermission)
{
    NotificationServiceStandIn bus;
    ASSERT_FALSE(bus.address().isEmpty());
    FakeTime time;
    DesktopNotifications notifications(time, QDBusConnection::connectToBus(bus.address(), QStringLiteral("varnel-notification-empty")));
    runTask(notifications.refresh());
    EXPECT_FALSE(notifications.permitted());
    QDBusConnection::disconnectFromBus(QStringLiteral("varnel-notification-empty"));
}

} // namespace
} // namespace varnel::settings_app
