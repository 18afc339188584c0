/*
 * Checks that notices reach the desktop without repeats, at a fitting hour, and only while the
 * stored settings and the platform allow it. The fixture joins the service to a fake platform, a
 * recording preferences store and a clock that the tests advance. A notice goes through emit_(),
 * which answers what became of it: by day it is submitted at once, at night its kind joins the
 * stored snapshot and the platform gets a digest timed for eight o'clock. Preference changes work
 * on that same snapshot and are refused while none has been read. The last test takes the
 * snapshot's rules on their own.
 */
#include "settings_app/notifications/desktop_notifications.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "settings_app/tests/notifications/notification_fakes.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using testing::FakePlatform;
using testing::RecordingPreferences;
using testing::Submitted;

// A fixed offset of 32400 seconds without daylight saving, so the results do not depend on the
// zone of the machine.
const QTimeZone seoul(9 * 3600);

// Reads the values as wall clock time in `seoul` and turns milliseconds into microseconds. 8:00 on
// 31 January is 23:00 UTC on the 30th, so comparing with UTC days would be wrong.
Timestamp localTime(int year, int month, int day, int hour, int minute)
{
    return timestampFromEpochMicros(QDateTime(QDate(year, month, day), QTime(hour, minute), seoul).toMSecsSinceEpoch() * 1000);
}

// Starts at noon by default, outside the quiet hours, so notices go out at once unless a test
// moves the clock or derives from this with a night start.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    explicit DesktopNotificationsTest(Timestamp start = localTime(2027, 1, 31, 12, 0)) : time(start)
    {
        auto owned = std::make_unique<FakePlatform>();
        // Kept before ownership moves to the service. It stays valid as long as `service` lives.
        platform = owned.get();
        service = std::make_unique<DesktopNotifications>(std::move(owned), preferences, time, seoul);
    }

    static DesktopAttention attention(QString id, DesktopAttentionKind kind = DesktopAttentionKind::approval,
                                      QString title = QStringLiteral("파일 변경을 확인해 주세요"), QString body = QStringLiteral("본문"))
    {
        return {std::move(id), kind, std::move(title), std::move(body)};
    }
    // Runs one delivery to its end, so calls in a test follow one another and do not overlap.
    NotificationDelivery deliver(const DesktopAttention& a) { return runTask(service->emit_(a)); }

    // Declared before `service`, which is destroyed first. Tests change these objects between
    // calls, and the service works on the same ones.
    RecordingPreferences preferences;
    FakeTime time;
    FakePlatform* platform = nullptr;
    std::unique_ptr<DesktopNotifications> service;
};

TEST_F(DesktopNotificationsTest, TheSameIdWithinFiveMinutesIsADuplicateWithoutAskingThePlatform)
{
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::submitted);
    // A duplicate has to be recognised before the platform is asked for its permission, so this
    // count must not move.
    const int asked = platform->permissionCalls;
    time.advance(std::chrono::seconds(299));
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::duplicate);
    EXPECT_EQ(platform->permissionCalls, asked);
    EXPECT_EQ(platform->submitted.size(), 1);
    // 299 + 1 = 300 seconds after the first delivery, where the window ends. The duplicate at 299
    // did not restart it, or just one second would have passed.
    time.advance(std::chrono::seconds(1));
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::submitted);
    ASSERT_EQ(platform->submitted.size(), 2);
    EXPECT_EQ(platform->submitted[1].id, QStringLiteral("a"));
    EXPECT_FALSE(platform->submitted[1].sound);
    // No time means show now; a digest carries its due time here.
    EXPECT_EQ(platform->submitted[1].at, std::nullopt);
}

// The clock stands still throughout, so no id drops out by age and the limit of 256 alone decides.
TEST_F(DesktopNotificationsTest, TheTwoHundredFiftySeventhIdEvictsTheFirst)
{
    for (int i = 0; i < 257; ++i)
        ASSERT_EQ(deliver(attention(QStringLiteral("id-%1").arg(i))), NotificationDelivery::submitted);
    EXPECT_EQ(service->recentIds().size(), 256);
    // The list runs from oldest to newest: of id-0 to id-256 the first has gone and id-1 leads.
    EXPECT_EQ(service->recentIds().first(), QStringLiteral("id-1"));
    // The evicted id goes out again; the second one is still a repeat.
    EXPECT_EQ(deliver(attention(QStringLiteral("id-0"))), NotificationDelivery::submitted);
    // Sending id-0 again pushed out id-1, so id-2 is now the oldest one remembered. Asking for
    // id-1 here would give submitted.
    EXPECT_EQ(deliver(attention(QStringLiteral("id-2"))), NotificationDelivery::duplicate);
}

TEST_F(DesktopNotificationsTest, OutOfBoundsTextsFailWithoutTouchingStoreOrStatus)
{
    // A status text from an earlier failure must survive refused notices.
    platform->accept = false;
    EXPECT_EQ(deliver(attention(QStringLiteral("earlier"))), NotificationDelivery::failed);
    EXPECT_EQ(service->error(), notification_texts::deliveryFailed);
    platform->accept = true;
    // Counted after the failed delivery, so it does not matter whether the fake records refused
    // notices.
    const qsizetype submittedBefore = platform->submitted.size();

    struct Case {
        const char* name;
        DesktopAttention attention;
        NotificationDelivery expected;
    };
    // Each row breaks one bound: an id of 1 to 160, a title that is not blank and has at most 120,
    // a body of at most 500. Length is counted in characters and not bytes: 120 Hangul syllables
    // pass below, though they take 360 bytes in UTF-8.
    const Case cases[] = {
        {"empty id", attention(QString()), NotificationDelivery::failed},
        {"161-character id", attention(QString(161, QLatin1Char('i'))), NotificationDelivery::failed},
        {"blank title", attention(QStringLiteral("t1"), DesktopAttentionKind::failure, QStringLiteral("   ")), NotificationDelivery::failed},
        {"121-character title", attention(QStringLiteral("t2"), DesktopAttentionKind::failure, QString(121, QChar(0xAC00))),
         NotificationDelivery::failed},
        {"501-character body", attention(QStringLiteral("t3"), DesktopAttentionKind::limit, QStringLiteral("t"), QString(501, QLatin1Char('b'))),
         NotificationDelivery::failed},
    };
    // Connected after the first failure, so it counts signals from the refused notices alone.
    int changes = 0;
    QObject::connect(service.get(), &DesktopNotifications::changed, [&] { ++changes; });
    for (const Case& c : cases)
        EXPECT_EQ(deliver(c.attention), c.expected) << c.name;
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(preferences.writes.isEmpty());
    EXPECT_EQ(platform->submitted.size(), submittedBefore);
    EXPECT_EQ(service->error(), notification_texts::deliveryFailed);

    // The bounds themselves and an empty body are accepted, and a delivery clears the status.
    EXPECT_EQ(deliver(attention(QString(160, QLatin1Char('i')), DesktopAttentionKind::limit, QString(120, QChar(0xAC00)), QString())),
              NotificationDelivery::submitted);
    EXPECT_EQ(deliver(attention(QStringLiteral("b500"), DesktopAttentionKind::limit, QStringLiteral("t"), QString(500, QLatin1Char('b')))),
              NotificationDelivery::submitted);
    EXPECT_TRUE(service->error().isEmpty());
}

TEST_F(DesktopNotificationsTest, MutedAndUnavailableKindsAreNotSubmitted)
{
    // Switches off one kind and leaves the others on, so the approval notices below are not muted.
    preferences.store(NotificationSnapshot().copyWith({.preferences = NotificationPreferences().withValue(NotificationPreference::failure, false)}).toJson());
    EXPECT_EQ(deliver(attention(QStringLiteral("f"), DesktopAttentionKind::failure)), NotificationDelivery::muted);
    // Approval is still switched on, so this answer comes from the platform's permission and not
    // from the settings.
    platform->granted = NotificationPermission::denied;
    EXPECT_EQ(deliver(attention(QStringLiteral("a"), DesktopAttentionKind::approval)), NotificationDelivery::unavailable);
    EXPECT_EQ(service->permission(), NotificationPermission::denied);
    EXPECT_TRUE(platform->submitted.isEmpty());
    // Neither was delivered, so neither counts as a repeat.
    platform->granted = NotificationPermission::authorized;
    EXPECT_EQ(deliver(attention(QStringLiteral("a"), DesktopAttentionKind::approval)), NotificationDelivery::submitted);
}

TEST_F(DesktopNotificationsTest, AFailedSubmitOrPermissionGivesTheDeliveryFailure)
{
    platform->accept = false;
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::failed);
    EXPECT_EQ(service->error(), notification_texts::deliveryFailed);
    // Not recorded as delivered: the next try goes to the platform again.
    platform->accept = true;
    // The platform would accept the notice now, so the second failure comes from the permission
    // call alone.
    platform->failPermission = true;
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::failed);
    platform->failPermission = false;
    // Goes out although the same id was tried twice within the window: failed tries are not
    // remembered.
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::submitted);
    EXPECT_TRUE(service->error().isEmpty());
}

TEST_F(DesktopNotificationsTest, DigestTimeFollowsTheQuietHours)
{
    struct Case {
        Timestamp now;
        // Empty when the notice may be shown at once, otherwise the time of its digest.
        std::optional<Timestamp> expected;
    };
    // Quiet hours take in 22:00 and leave out 8:00. After midnight the digest falls on the same
    // day, before midnight on the next, which also has to carry over a month (31 January to 1
    // February) and a year.
    const Case cases[] = {
        {localTime(2027, 1, 31, 0, 0), localTime(2027, 1, 31, 8, 0)},
        {localTime(2027, 1, 31, 7, 59), localTime(2027, 1, 31, 8, 0)},
        {localTime(2027, 1, 31, 8, 0), std::nullopt},
        {localTime(2027, 1, 31, 21, 59), std::nullopt},
        {localTime(2027, 1, 31, 22, 0), localTime(2027, 2, 1, 8, 0)},
        {localTime(2027, 12, 31, 23, 59), localTime(2028, 1, 1, 8, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service->digestTime(c.now), c.expected) << formatIsoUtc(c.now).toStdString();
}

// Starts at 23:30, inside the quiet hours, so with default settings a notice is queued for 8:00
// the next day.
class QuietHoursTest : public DesktopNotificationsTest {
protected:
    QuietHoursTest() : DesktopNotificationsTest(localTime(2027, 1, 31, 23, 30)) {}
};

TEST_F(QuietHoursTest, NoticesAtNightAreCollectedIntoOneDigestForEightOClock)
{
    EXPECT_EQ(deliver(attention(QStringLiteral("a"), DesktopAttentionKind::approval)), NotificationDelivery::queued);
    time.advance(std::chrono::minutes(10));
    EXPECT_EQ(deliver(attention(QStringLiteral("f"), DesktopAttentionKind::failure)), NotificationDelivery::queued);

    const Json stored = preferences.stored();
    // The queue holds kinds in the order they came, not the notices with their own titles and
    // bodies.
    EXPECT_EQ(stored["pending"], (Json{"approval", "failure"}));
    // Stored in milliseconds, while Timestamp counts microseconds.
    EXPECT_EQ(stored["due"], Json(epochMicros(localTime(2027, 2, 1, 8, 0)) / 1000));
    EXPECT_EQ(stored["cancelDigest"], false);
    // The digest is submitted again with each queued notice, under the same id "digest" and for
    // the same time; the last one names both kinds.
    ASSERT_EQ(platform->submitted.size(), 2);
    const Submitted& digest = platform->submitted.last();
    EXPECT_EQ(digest.id, QStringLiteral("digest"));
    EXPECT_EQ(digest.title, QStringLiteral("확인할 일이 있어요"));
    EXPECT_EQ(digest.body, QStringLiteral("승인 요청 · 실패한 작업 알림을 앱에서 확인해 주세요."));
    EXPECT_EQ(digest.at, localTime(2027, 2, 1, 8, 0));
    // A delivery loads and updates the snapshot too, with no refresh() before it.
    ASSERT_TRUE(service->snapshot());
    EXPECT_EQ(service->snapshot()->pending(), (QList<DesktopAttentionKind>{DesktopAttentionKind::approval, DesktopAttentionKind::failure}));
}

TEST_F(QuietHoursTest, WithQuietHoursOffANightNoticeIsShownAtOnce)
{
    preferences.store(NotificationSnapshot().copyWith({.preferences = NotificationPreferences().withValue(NotificationPreference::quietHours, false)}).toJson());
    EXPECT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::submitted);
    ASSERT_EQ(platform->submitted.size(), 1);
    EXPECT_EQ(platform->submitted[0].id, QStringLiteral("a"));
}

TEST_F(QuietHoursTest, ARefreshAfterTheDueTimeClearsThePendingKindsWithoutSubmitting)
{
    ASSERT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::queued);
    const qsizetype submitted = platform->submitted.size();
    // 23:30 plus nine hours is 8:30, half an hour past the due time.
    time.advance(std::chrono::hours(9));
    runTask(service->refresh());
    // The platform was given the digest together with its time the evening before, so another
    // submission now would be one too many.
    EXPECT_EQ(platform->submitted.size(), submitted);
    EXPECT_EQ(preferences.stored()["pending"], Json::array());
    // The due time goes together with the kinds, as neither is of use alone.
    EXPECT_EQ(preferences.stored()["due"], nullptr);
    ASSERT_TRUE(service->snapshot());
    EXPECT_TRUE(service->snapshot()->pending().isEmpty());
    EXPECT_TRUE(service->error().isEmpty());
}

TEST_F(QuietHoursTest, SwitchingOffTheLastPendingKindCancelsTheScheduledDigest)
{
    runTask(service->refresh());
    ASSERT_EQ(deliver(attention(QStringLiteral("a"), DesktopAttentionKind::approval)), NotificationDelivery::queued);
    // Drops the writes made while queueing, so that the indexes below count from the preference
    // change.
    preferences.writes.clear();
    EXPECT_TRUE(runTask(service->setPreference(NotificationPreference::approval, false)));
    // Cancelling takes two writes. The first stores the new preference, the emptied queue and
    // `cancelDigest`, the second takes the flag back. If the run stopped between them, the stored
    // flag would still say that a digest has to be cancelled.
    ASSERT_EQ(preferences.writes.size(), 2);
    EXPECT_EQ(preferences.writes[0]["cancelDigest"], true);
    EXPECT_EQ(preferences.writes[0]["pending"], Json::array());
    EXPECT_EQ(preferences.writes[0]["preferences"]["approval"], false);
    EXPECT_EQ(preferences.writes[1]["cancelDigest"], false);
    EXPECT_EQ(platform->cancels, 1);
    EXPECT_FALSE(service->busy());
}

TEST_F(QuietHoursTest, SwitchingOffOneOfTwoPendingKindsResubmitsTheDigestWithTheOther)
{
    runTask(service->refresh());
    ASSERT_EQ(deliver(attention(QStringLiteral("a"), DesktopAttentionKind::approval)), NotificationDelivery::queued);
    ASSERT_EQ(deliver(attention(QStringLiteral("l"), DesktopAttentionKind::limit)), NotificationDelivery::queued);
    // One kind is left, so the digest is submitted again with a shorter text and not cancelled.
    EXPECT_TRUE(runTask(service->setPreference(NotificationPreference::approval, false)));
    EXPECT_EQ(preferences.stored()["pending"], (Json{"limit"}));
    EXPECT_EQ(platform->cancels, 0);
    EXPECT_EQ(platform->submitted.last().body, QStringLiteral("사용 한도 알림을 앱에서 확인해 주세요."));
}

TEST_F(QuietHoursTest, ClearPendingEmptiesTheDigestAndForgetsRecentIds)
{
    runTask(service->refresh());
    ASSERT_EQ(deliver(attention(QStringLiteral("a"))), NotificationDelivery::queued);
    preferences.writes.clear();
    // Cancels in the same two writes as switching off the last pending kind, but leaves the
    // preferences alone.
    runTask(service->clearPending());
    ASSERT_EQ(preferences.writes.size(), 2);
    EXPECT_EQ(preferences.writes[0]["cancelDigest"], true);
    EXPECT_EQ(preferences.writes[0]["pending"], Json::array());
    EXPECT_EQ(preferences.writes[1]["cancelDigest"], false);
    EXPECT_EQ(platform->cancels, 1);
    // With the ids forgotten, a notice sent before the clearing no longer counts as a repeat.
    EXPECT_TRUE(service->recentIds().isEmpty());
}

TEST_F(DesktopNotificationsTest, UnreadableStoredSettingsFailTheRefresh)
{
    // Every variant starts from a readable document and breaks one rule, so the failure can be put
    // down to that rule.
    Json other = NotificationSnapshot().toJson();
    other["version"] = 2;
    Json pendingWithoutDue = NotificationSnapshot().toJson();
    pendingWithoutDue["pending"] = Json{"approval"};
    Json pendingWhileCancelling = NotificationSnapshot().toJson();
    pendingWhileCancelling["pending"] = Json{"failure"};
    // A due time is given here, which leaves the flag beside a pending kind as the reason for
    // refusing the document.
    pendingWhileCancelling["due"] = 1'800'000'000'000;
    pendingWhileCancelling["cancelDigest"] = true;
    Json unknownKind = NotificationSnapshot().toJson();
    unknownKind["pending"] = Json{"update"};
    unknownKind["due"] = 1'800'000'000'000;
    Json textFlag = NotificationSnapshot().toJson();
    // The text "true" is not taken for a boolean.
    textFlag["preferences"]["sound"] = "true";
    for (const Json& document : {other, pendingWithoutDue, pendingWhileCancelling, unknownKind, textFlag}) {
        // Reads defaults first, so the missing snapshot below was dropped because of the broken
        // document and had not simply been absent all along.
        runTask(service->refresh());
        ASSERT_TRUE(service->snapshot()) << "a readable document first";
        preferences.store(document);
        runTask(service->refresh());
        EXPECT_FALSE(service->snapshot()) << document.dump();
        EXPECT_EQ(service->error(), notification_texts::readFailed) << document.dump();
        // Back to nothing stored, which the next round needs to read a valid snapshot first.
        preferences.values.clear();
    }
    // Missing "cancelDigest" reads as false.
    Json withoutCancel = NotificationSnapshot().toJson();
    withoutCancel.erase("cancelDigest");
    preferences.store(withoutCancel);
    runTask(service->refresh());
    ASSERT_TRUE(service->snapshot());
    EXPECT_FALSE(service->snapshot()->cancelDigest());
}

TEST_F(DesktopNotificationsTest, ARefusedWriteShowsTheSaveFailureAndTheStoreReloadsBeforeTheNextOperation)
{
    runTask(service->refresh());
    preferences.refuseWrites = true;
    EXPECT_FALSE(runTask(service->setPreference(NotificationPreference::sound, true)));
    EXPECT_EQ(service->error(), notification_texts::saveFailed);
    EXPECT_FALSE(service->busy());
    // The failed write does not reload by itself. The reload comes with the next operation, once,
    // so that the change is made on what is really stored.
    EXPECT_EQ(preferences.reloads, 0);
    preferences.refuseWrites = false;
    EXPECT_TRUE(runTask(service->setPreference(NotificationPreference::sound, true)));
    EXPECT_EQ(preferences.reloads, 1);
    EXPECT_TRUE(service->error().isEmpty());
    EXPECT_EQ(preferences.stored()["preferences"]["sound"], true);
    // Joined by &&, so last() is not called on an empty list when the delivery fails.
    EXPECT_TRUE(deliver(attention(QStringLiteral("s"))) == NotificationDelivery::submitted && platform->submitted.last().sound);
}

TEST_F(DesktopNotificationsTest, APreferenceIsRefusedAtOnceWhileAPermissionRequestRuns)
{
    EXPECT_FALSE(runTask(service->setPreference(NotificationPreference::sound, true))) << "no snapshot yet";
    runTask(service->refresh());
    // Keeps the platform's permission call waiting until complete() is called.
    platform->hold = Completer<>();
    // A QCoro task runs up to its first suspension when it is called, so the service is busy
    // already on the next line.
    QCoro::Task<void> request = service->requestPermission();
    EXPECT_TRUE(service->busy());
    // Answers false without waiting its turn. A change that waited would hang here, since `hold`
    // is completed only afterwards.
    EXPECT_FALSE(runTask(service->setPreference(NotificationPreference::sound, true)));
    platform->hold.complete();
    // The request has to finish inside the test, while the service and the fake still exist.
    runTask(std::move(request));
    EXPECT_FALSE(service->busy());
    EXPECT_TRUE(preferences.writes.isEmpty());
}

TEST(NotificationSnapshotTest, InvariantsHoldAndCopyWithClearsPending)
{
    // Pending kinds need a due time, and they cannot stand beside `cancelDigest`, not even with
    // one.
    EXPECT_THROW(NotificationSnapshot({}, {DesktopAttentionKind::limit}, std::nullopt, false), InvalidArgumentError);
    EXPECT_THROW(NotificationSnapshot({}, {DesktopAttentionKind::limit}, localTime(2027, 1, 1, 8, 0), true), InvalidArgumentError);
    const NotificationSnapshot collecting({}, {DesktopAttentionKind::limit}, localTime(2027, 1, 1, 8, 0), false);
    // `clearPending` wins over the `pending` given in the same call and removes the due time as
    // well. That is what makes `cancelDigest` valid here: with approval left in the queue the
    // constructor would throw.
    const NotificationSnapshot cleared = collecting.copyWith({.pending = QList<DesktopAttentionKind>{DesktopAttentionKind::approval},
                                                              .cancelDigest = true, .clearPending = true});
    EXPECT_TRUE(cleared.pending().isEmpty());
    EXPECT_EQ(cleared.due(), std::nullopt);
    EXPECT_TRUE(cleared.cancelDigest());
    // What toJson() writes must read back as an equal snapshot, or settings would change between
    // runs.
    EXPECT_EQ(NotificationSnapshot::fromJson(collecting.toJson()), collecting);
    const NotificationPreferences defaults;
    EXPECT_TRUE(defaults.approval && defaults.failure && defaults.limit && defaults.quietHours && !defaults.sound);
}

} // namespace
} // namespace varnel::settings_app
