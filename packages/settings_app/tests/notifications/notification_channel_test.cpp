/*
 * Drives NativeDesktopNotificationPlatform through a real MethodChannelRouter, with a handler on
 * the channel playing the host, and checks both directions of the traffic. Outgoing calls are
 * compared by method name and JSON arguments, incoming answers by the value or exception they turn
 * into. A test installs the handler first, then runs the platform's coroutine to its end with
 * runTask, so an exception in the task reaches the EXPECT_THROW around it. The last test needs no
 * handler, since it calls the static argument builder directly.
 */
#include "settings_app/notifications/notification_channel.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::runTask;

class NotificationChannelTest : public ::testing::Test {
protected:
    // Answers every call with `answer` and keeps what was asked.
    void answerWith(Json answer)
    {
        // Installing a new answer replaces the handler but does not clear calls, so a test that
        // answers twice finds the later calls appended after the earlier ones.
        router.setHandler(kNotificationChannel, [this, answer](QString method, Json arguments) -> QCoro::Task<Json> {
            calls.append({method, arguments});
            co_return answer;
        });
    }

    // Declared before platform, which is constructed from it.
    core::MethodChannelRouter router;
    NativeDesktopNotificationPlatform platform{router};
    QList<std::pair<QString, Json>> calls;
};

TEST_F(NotificationChannelTest, WithoutAHandlerThePermissionIsUnsupportedAndOnlySubmitFails)
{
    EXPECT_EQ(runTask(platform.permission()), NotificationPermission::unsupported);
    EXPECT_EQ(runTask(platform.requestPermission()), NotificationPermission::unsupported);
    // Has no EXPECT around it because completing is the check: an exception here would fail the
    // test.
    runTask(platform.cancelDigest());
    EXPECT_THROW(runTask(platform.submit(QStringLiteral("a"), QStringLiteral("t"), QString(), false, std::nullopt)),
                 core::MissingChannelHandlerError);
}

TEST_F(NotificationChannelTest, PermissionNamesReadAsTheirValues)
{
    struct Case {
        Json answer;
        std::optional<NotificationPermission> expected;
    };
    // A null answer counts as unsupported, while an unknown name or a value that is not a string
    // is refused with FormatError.
    const Case cases[] = {
        {"authorized", NotificationPermission::authorized},
        {"denied", NotificationPermission::denied},
        {"notDetermined", NotificationPermission::notDetermined},
        {"unsupported", NotificationPermission::unsupported},
        {nullptr, NotificationPermission::unsupported},
        {"provisional", std::nullopt},
        {true, std::nullopt},
    };
    for (const Case& c : cases) {
        answerWith(c.answer);
        if (c.expected) {
            EXPECT_EQ(runTask(platform.permission()), *c.expected) << c.answer.dump();
            EXPECT_EQ(runTask(platform.requestPermission()), *c.expected) << c.answer.dump();
        } else {
            EXPECT_THROW(runTask(platform.permission()), FormatError) << c.answer.dump();
        }
    }
    // The first case makes two calls, so entries 0 and 1 are its permission and requestPermission.
    EXPECT_EQ(calls.at(0).first, QStringLiteral("permission"));
    EXPECT_EQ(calls.at(1).first, QStringLiteral("requestPermission"));
}

TEST_F(NotificationChannelTest, HostErrorsPassThrough)
{
    router.setHandler(kNotificationChannel, [](QString, Json) -> QCoro::Task<Json> {
        throw core::MethodChannelError(QStringLiteral("PERMISSION_FAILED"), QStringLiteral("Could not request notification permission"));
        // Never reached, but the co_return makes the lambda a coroutine, so the error travels
        // through the task instead of leaving the call itself.
        co_return Json();
    });
    EXPECT_THROW(runTask(platform.requestPermission()), core::MethodChannelError);
    EXPECT_THROW(runTask(platform.cancelDigest()), core::MethodChannelError);
    EXPECT_THROW(runTask(platform.submit(QStringLiteral("a"), QStringLiteral("t"), QString(), true, std::nullopt)),
                 core::MethodChannelError);
}

TEST_F(NotificationChannelTest, SubmitSendsEveryKeyAndAnswersTheHostsFlag)
{
    answerWith(true);
    EXPECT_TRUE(runTask(platform.submit(QStringLiteral("agent:1"), QStringLiteral("제목"), QString(), true, std::nullopt)));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, QStringLiteral("submit"));
    // All five keys are sent even with nothing to say: an empty body goes as "" and a missing time
    // as null.
    EXPECT_EQ(calls[0].second, (Json{{"id", "agent:1"}, {"title", "제목"}, {"body", ""}, {"sound", true}, {"at", nullptr}}));
    answerWith(nullptr);
    EXPECT_FALSE(runTask(platform.submit(QStringLiteral("a"), QStringLiteral("t"), QString(), false, std::nullopt)));
    answerWith(false);
    EXPECT_FALSE(runTask(platform.submit(QStringLiteral("a"), QStringLiteral("t"), QString(), false, std::nullopt)));
}

TEST_F(NotificationChannelTest, AtIsTheFloorOfTheMillisecond)
{
    struct Case {
        qint64 micros;
        qint64 millis;
    };
    // The negative cases tell floor from truncation: -1 / 1000 truncates to 0 but floors to -1,
    // and -1001 floors to -2.
    const Case cases[] = {{1'700'000'000'123'999, 1'700'000'000'123}, {0, 0}, {999, 0}, {-1, -1}, {-1000, -1}, {-1001, -2}};
    for (const Case& c : cases) {
        const Json arguments = NativeDesktopNotificationPlatform::submitArguments(QStringLiteral("digest"), QStringLiteral("t"), QString(),
                                                                                  false, timestampFromEpochMicros(c.micros));
        EXPECT_EQ(arguments["at"], Json(c.millis)) << c.micros;
    }
}

} // namespace
} // namespace varnel::settings_app
