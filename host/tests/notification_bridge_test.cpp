#include "host/notification_bridge.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "settings_app/testing/notification_service_stand_in.h"

#include <QWindow>
#include <gtest/gtest.h>

namespace varnel::host {
namespace {

using settings_app::testing::NotificationServiceStandIn;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

const QString clientName = QStringLiteral("varnel-bridge-client");

class NotificationBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fatal failures here keep the test body from running, so no test goes on with a bus that
        // did not start.
        ASSERT_TRUE(service.address().startsWith(QStringLiteral("unix:"))) << service.address().toStdString();
        ASSERT_TRUE(service.serve());
        // The same FakeTime fills both time arguments, so one advance() moves everything the
        // bridge reads or waits on through them.
        bridge = std::make_unique<NotificationBridge>(router, &window, service.client(clientName), time, time);
    }

    // Runs the event loop until the bridge has answered. A refused call comes out as a thrown
    // exception, which the tests catch by type.
    Json call(const QString& method, Json arguments = nullptr)
    {
        return runTask(router.invoke(kNotificationChannel, method, std::move(arguments)));
    }
    // A complete, valid argument map with a null `at`, which means show it now. Tests change
    // single fields of it to reach the case they want.
    static Json notice(const QString& id, const QString& title = QStringLiteral("승인을 기다려요"), const QString& body = QStringLiteral("본문"))
    {
        return Json{{"id", toStd(id)}, {"title", toStd(title)}, {"body", toStd(body)}, {"sound", false}, {"at", nullptr}};
    }
    // The division drops the part below a millisecond, so an offset of zero gives a time at or
    // just before now, never after it: 1500700 µs becomes 1500 ms.
    qint64 millisFromNow(std::chrono::milliseconds offset) const { return epochMicros(time.now()) / 1000 + offset.count(); }

    NotificationServiceStandIn service;
    FakeTime time;
    QWindow window;
    core::MethodChannelRouter router;
    // Declared last so that it is destroyed first, while the service, clock, window and router it
    // was built with still exist.
    std::unique_ptr<NotificationBridge> bridge;
};

TEST_F(NotificationBridgeTest, ThePermissionIsAuthorizedWhileTheDesktopServesNotifications)
{
    EXPECT_EQ(call(QStringLiteral("permission")), "authorized");
    EXPECT_EQ(call(QStringLiteral("requestPermission")), "authorized");
}

TEST(NotificationBridgeWithoutService, ThePermissionIsUnsupportedAndNothingIsSubmitted)
{
    // serve() is not called on this one: the bus has an address, but nobody on it offers
    // notifications.
    NotificationServiceStandIn emptyBus;
    ASSERT_FALSE(emptyBus.address().isEmpty());
    FakeTime time;
    core::MethodChannelRouter router;
    NotificationBridge bridge(router, nullptr, emptyBus.client(clientName), time, time);
    EXPECT_EQ(runTask(router.invoke(kNotificationChannel, QStringLiteral("permission"))), "unsupported");
    const Json notice{{"id", "a"}, {"title", "t"}, {"body", ""}, {"sound", false}, {"at", nullptr}};
    // With no service a valid submit answers false instead of failing, so the caller can tell it
    // apart from bad arguments.
    EXPECT_EQ(runTask(router.invoke(kNotificationChannel, QStringLiteral("submit"), notice)), false);
}

TEST_F(NotificationBridgeTest, SubmitChecksItsArgumentsInGraphemes)
{
    // Each of these is one user-perceived character but several UTF-16 units.
    const QString family = QStringLiteral("👨‍👩‍👧");
    // A leading consonant and a vowel that join into one syllable: two UTF-16 units, one grapheme.
    // A title of 120 of them is 240 units long and must still pass; the family emoji takes 8 units
    // each.
    const QString jamo = QString(QChar(0x1100)) + QChar(0x1161);
    struct Case {
        const char* name;
        Json arguments;
        bool valid;
    };
    // Both helpers take the map by value, so `base` stays valid for the cases after them.
    const auto with = [](Json arguments, const char* key, Json value) {
        arguments[key] = std::move(value);
        return arguments;
    };
    const auto without = [](Json arguments, const char* key) {
        arguments.erase(key);
        return arguments;
    };
    const Json base = notice(QStringLiteral("base"));
    // The accepted ranges are 1 to 160 graphemes for the id, 1 to 120 for the title and 0 to 500
    // for the body. The body cases mix both kinds of grapheme: 250 + 250 fits, 251 + 250 is one
    // too many. An `at` that is missing or not a number is no error and counts as now.
    const Case cases[] = {
        {"160-character id", notice(family.repeated(160)), true},
        {"161-character id", notice(family.repeated(161)), false},
        {"empty id", notice(QString()), false},
        {"120-character title", notice(QStringLiteral("t120"), jamo.repeated(120)), true},
        {"121-character title", notice(QStringLiteral("t121"), jamo.repeated(121)), false},
        {"empty title", notice(QStringLiteral("t0"), QString()), false},
        {"500-character body", notice(QStringLiteral("b500"), QStringLiteral("t"), family.repeated(250) + jamo.repeated(250)), true},
        {"501-character body", notice(QStringLiteral("b501"), QStringLiteral("t"), family.repeated(251) + jamo.repeated(250)), false},
        {"empty body", notice(QStringLiteral("b0"), QStringLiteral("t"), QString()), true},
        {"missing body", without(base, "body"), false},
        {"missing sound", without(base, "sound"), false},
        {"sound as text", with(base, "sound", "true"), false},
        {"title as number", with(base, "title", 3), false},
        {"not a map", Json::array({"a"}), false},
        {"missing at", without(base, "at"), true},
        {"text at", with(base, "at", "soon"), true},
    };
    int shown = 0;
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_EQ(call(QStringLiteral("submit"), c.arguments), true) << c.name;
            ++shown;
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW because the code and message are checked
        // too. They are the same for every bad argument, so only the case name tells which one
        // failed.
        try {
            call(QStringLiteral("submit"), c.arguments);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const core::MethodChannelError& error) {
            EXPECT_EQ(error.code(), QStringLiteral("INVALID_NOTIFICATION")) << c.name;
            EXPECT_EQ(error.message(), QStringLiteral("Invalid local notification")) << c.name;
        }
    }
    // Six cases are valid, and a refused one that still reached the service would raise the count
    // above that.
    EXPECT_EQ(service.received.size(), shown);
}

TEST_F(NotificationBridgeTest, TheNoticeCarriesItsTextsActionsAndSoundHint)
{
    Json loud = notice(QStringLiteral("loud"), QStringLiteral("작업이 실패했어요"), QStringLiteral("세션이 멈췄어요."));
    loud["sound"] = true;
    ASSERT_EQ(call(QStringLiteral("submit"), loud), true);
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("quiet"))), true);
    ASSERT_EQ(service.received.size(), 2);
    const auto& first = service.received[0];
    EXPECT_EQ(first.app, QStringLiteral("Varnel"));
    // Zero asks the service for a new notice instead of replacing one already shown.
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.title, QStringLiteral("작업이 실패했어요"));
    EXPECT_EQ(first.body, QStringLiteral("세션이 멈췄어요."));
    // Actions are a flat list of key and label pairs; the `default` key stands for a click on the
    // notice itself.
    EXPECT_EQ(first.actions, (QStringList{QStringLiteral("default"), QStringLiteral("열기")}));
    EXPECT_EQ(first.timeout, -1);
    EXPECT_EQ(first.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    // The two sound hints exclude each other: a loud notice names a sound, a quiet one suppresses
    // it.
    EXPECT_FALSE(first.hints.contains(QStringLiteral("suppress-sound")));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("varnel"));
    const auto& second = service.received[1];
    EXPECT_TRUE(second.hints.value(QStringLiteral("suppress-sound")).toBool());
    EXPECT_FALSE(second.hints.contains(QStringLiteral("sound-name")));
}

TEST_F(NotificationBridgeTest, ASecondSubmitWithOneIdReplacesTheShownNotice)
{
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("a"), QStringLiteral("첫 번째"))), true);
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("b"))), true);
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("a"), QStringLiteral("두 번째"))), true);
    ASSERT_EQ(service.received.size(), 3);
    // The bridge remembers the service's number per id. With `b` sent in between, replacing merely
    // the latest notice would fail here.
    EXPECT_EQ(service.received[2].replaces, service.received[0].number);
    EXPECT_NE(service.received[0].number, service.received[1].number);
}

TEST_F(NotificationBridgeTest, ATimeNotInTheFutureIsRefusedWithoutNotifying)
{
    Json past = notice(QStringLiteral("past"));
    past["at"] = millisFromNow(-std::chrono::seconds(1));
    EXPECT_EQ(call(QStringLiteral("submit"), past), false);
    // A time equal to now is refused as well: `at` must lie strictly ahead of the clock.
    past["at"] = millisFromNow(std::chrono::milliseconds(0));
    EXPECT_EQ(call(QStringLiteral("submit"), past), false);
    // A notice now, to know the bus has carried everything sent before it.
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("now"))), true);
    ASSERT_EQ(service.received.size(), 1);
    EXPECT_EQ(service.received[0].title, QStringLiteral("승인을 기다려요"));
}

TEST_F(NotificationBridgeTest, ALaterNoticeIsHeldUntilTheWallClockReachesIt)
{
    Json digest = notice(QStringLiteral("digest"), QStringLiteral("확인할 일이 있어요"));
    digest["at"] = millisFromNow(std::chrono::hours(1));
    // True means the notice was accepted, though it is only held at this point.
    ASSERT_EQ(call(QStringLiteral("submit"), digest), true);
    // A later one under the same id takes the held one's place.
    digest["body"] = "승인 요청 · 실패한 작업 알림을 앱에서 확인해 주세요.";
    ASSERT_EQ(call(QStringLiteral("submit"), digest), true);
    time.advance(std::chrono::minutes(59));
    // One entry after two submits, and still held one minute before the hour is up.
    EXPECT_EQ(bridge->heldIds(), QStringList{QStringLiteral("digest")});
    time.advance(std::chrono::minutes(1));
    ASSERT_TRUE(pumpUntil([&] { return !service.received.isEmpty(); }));
    EXPECT_TRUE(bridge->heldIds().isEmpty());
    // Flushes the bus: if the replaced digest had been sent too, the count below would be three.
    ASSERT_TRUE(call(QStringLiteral("submit"), notice(QStringLiteral("after"))) == true);
    ASSERT_EQ(service.received.size(), 2);
    EXPECT_EQ(service.received[0].body, QStringLiteral("승인 요청 · 실패한 작업 알림을 앱에서 확인해 주세요."));
}

TEST_F(NotificationBridgeTest, ACancelledDigestIsNeverShown)
{
    Json digest = notice(QStringLiteral("digest"));
    digest["at"] = millisFromNow(std::chrono::hours(1));
    Json other = notice(QStringLiteral("other"), QStringLiteral("다른 알림"));
    other["at"] = millisFromNow(std::chrono::hours(1));
    ASSERT_EQ(call(QStringLiteral("submit"), digest), true);
    ASSERT_EQ(call(QStringLiteral("submit"), other), true);
    // Takes no id: it drops the held notice whose id is `digest` and leaves others due at the same
    // moment alone.
    EXPECT_EQ(call(QStringLiteral("cancelDigest")), nullptr);
    EXPECT_EQ(bridge->heldIds(), QStringList{QStringLiteral("other")});
    time.advance(std::chrono::hours(2));
    ASSERT_TRUE(pumpUntil([&] { return bridge->heldIds().isEmpty() && !service.received.isEmpty(); }));
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("after"), QStringLiteral("나중"))), true);
    ASSERT_EQ(service.received.size(), 2);
    EXPECT_EQ(service.received[0].title, QStringLiteral("다른 알림"));
}

TEST_F(NotificationBridgeTest, OtherMethodsAreNotImplementedAndAGoneBridgeAnswersFalse)
{
    EXPECT_THROW(call(QStringLiteral("schedule")), core::MethodNotImplementedError);
    // The router still answers for the channel after the bridge is gone. Even the unknown method
    // `x` gets false then, where a live bridge reports it as not implemented.
    bridge.reset();
    for (const QString& method : {QStringLiteral("permission"), QStringLiteral("submit"), QStringLiteral("cancelDigest"), QStringLiteral("x")})
        EXPECT_EQ(call(method, notice(QStringLiteral("a"))), false) << method.toStdString();
}

TEST_F(NotificationBridgeTest, ClickingANoticeBringsTheWindowForward)
{
    window.resize(200, 100);
    ASSERT_EQ(call(QStringLiteral("submit"), notice(QStringLiteral("a"))), true);
    ASSERT_FALSE(window.isVisible());
    service.click(service.received[0].number);
    // The click comes back over the bus, and showing and activating the window take further
    // events, so both are waited for.
    ASSERT_TRUE(pumpUntil([&] { return window.isVisible() && window.isActive(); }));
    EXPECT_FALSE(window.windowStates() & Qt::WindowMinimized);
}

} // namespace
} // namespace varnel::host
