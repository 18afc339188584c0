/*
 * Checks the records for remote turns, sessions, projects, snapshots, history and conversations:
 * how they are read from JSON and what they derive from their fields. Fixture functions return
 * valid replies, and the reading cases damage one member and compare the error, which names the
 * record and the member. The other tests cover defaults, state flags, the daily allowance and the
 * merging of turn events. Those on merging and on answers work with events made by the event
 * helper, whose number, kind and text decide the result.
 */
#include "customer_app/model/customer_conversation.h"
#include "customer_app/model/customer_remote.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

const char* const remoteTime = "2026-12-01T01:00:00.000Z";

// Holds only part of a turn's members. Events, lastSeq, cancelRequested, conversationId and
// resultText are left out on purpose, because the test for defaults needs a reply in which they
// are absent.
Json turnFixture()
{
    return Json{{"id", "t1"}, {"projectId", "p1"}, {"kind", "chat"}, {"state", "running"}, {"instruction", "고쳐 주세요"},
                {"createdAt", remoteTime}};
}

// errorCode is present with a null value: the reader accepts null there but refuses a message that
// lacks the member. The message is running, which the state test uses as an active one.
Json conversationFixture()
{
    return Json{{"id", "c1"},
                {"title", "대화"},
                {"createdAt", remoteTime},
                {"updatedAt", remoteTime},
                {"pinned", true},
                {"active", false},
                {"messages", Json::array({Json{{"id", "m1"}, {"instruction", "첫 요청"}, {"kind", "edit"}, {"state", "running"},
                                               {"createdAt", remoteTime}, {"updatedAt", remoteTime}, {"errorCode", nullptr}}})}};
}

// Includes a project with a session that is still provisioning, so the nested readers run too.
// unavailableCode and the session's queuePosition are absent, and the reply is still accepted.
Json snapshotFixture()
{
    return Json{{"projects", Json::array({Json{{"id", "p1"}, {"name", "책방"}, {"state", "ready"}, {"createdAt", remoteTime},
                                               {"session", Json{{"id", "s1"}, {"projectId", "p1"}, {"state", "provisioning"}}}}})},
                {"activeTurn", nullptr},
                {"dailyTurnLimit", 20},
                {"dailyTurnsUsed", 3},
                {"projectLimit", 3},
                {"hostAvailable", true}};
}

// "ok", "type error: <message>" or "format error: <message>".
QString remoteOutcome(const std::function<void()>& read)
{
    // Keeps the kind of error in the text, so a row fails if the right message comes with the
    // wrong exception type.
    try {
        read();
        return QStringLiteral("ok");
    } catch (const CustomerTypeError& error) {
        return QStringLiteral("type error: ") + error.message();
    } catch (const FormatError& error) {
        return QStringLiteral("format error: ") + error.message();
    }
}

CustomerRemoteTurnEvent event(qint64 seq, const char* kind, const char* payload)
{
    return CustomerRemoteTurnEvent{seq, QString::fromUtf8(kind), QString::fromUtf8(payload)};
}

TEST(CustomerRemoteRecords, ReadersRefuseMissingAndMistypedMembersByName)
{
    // Each row builds its own fixture inside the function, so rows are independent. Members that
    // the record does not keep are still checked: a bad createdAt or a missing hostAvailable
    // refuses the reply although no field would hold the value. A missing member and one of the
    // wrong type have separate messages.
    const struct {
        const char* name;
        std::function<void()> read;
        const char* outcome;
    } cases[] = {
        {"a turn", [] { CustomerRemoteTurn::fromJson(turnFixture()); }, "ok"},
        {"a turn without its kind",
         [] {
             Json turn = turnFixture();
             turn.erase("kind");
             CustomerRemoteTurn::fromJson(turn);
         },
         "type error: remote turn.kind is missing"},
        {"a turn whose sequence is a text",
         [] {
             Json turn = turnFixture();
             turn["lastSeq"] = "3";
             CustomerRemoteTurn::fromJson(turn);
         },
         "type error: remote turn.lastSeq is not an integer"},
        {"an event without a payload",
         [] {
             Json turn = turnFixture();
             turn["events"] = Json::array({Json{{"seq", 1}, {"kind", "text"}}});
             CustomerRemoteTurn::fromJson(turn);
         },
         "type error: remote turn event.payload is missing"},
        {"a conversation", [] { CustomerConversation::fromJson(conversationFixture()); }, "ok"},
        {"a conversation whose dropped createdAt is no date-time",
         [] {
             Json conversation = conversationFixture();
             conversation["createdAt"] = "어제";
             CustomerConversation::fromJson(conversation);
         },
         "format error: Invalid date-time in createdAt: 어제"},
        {"a message without its dropped errorCode",
         [] {
             Json conversation = conversationFixture();
             // The fixture's null passes, so erasing the member shows that null and absent are
             // treated differently here, unlike the optional members of a turn.
             conversation["messages"][0].erase("errorCode");
             CustomerConversation::fromJson(conversation);
         },
         "type error: conversation message.errorCode is missing"},
        {"a conversation whose pinned flag is a text",
         [] {
             Json conversation = conversationFixture();
             conversation["pinned"] = "true";
             CustomerConversation::fromJson(conversation);
         },
         "type error: conversation.pinned is not a boolean"},
        {"a snapshot", [] { CustomerRemoteSnapshot::fromJson(snapshotFixture()); }, "ok"},
        {"a snapshot without the dropped host flag",
         [] {
             Json snapshot = snapshotFixture();
             snapshot.erase("hostAvailable");
             CustomerRemoteSnapshot::fromJson(snapshot);
         },
         "type error: remote snapshot.hostAvailable is missing"},
        {"a project whose session is a text",
         [] {
             Json snapshot = snapshotFixture();
             snapshot["projects"][0]["session"] = "s1";
             CustomerRemoteSnapshot::fromJson(snapshot);
         },
         "type error: remote project.session is not an object or null"},
        {"a session whose queue position is a text",
         [] {
             Json snapshot = snapshotFixture();
             // Adds a member that the fixture lacks; being optional does not exempt it from the
             // type check once it is there.
             snapshot["projects"][0]["session"]["queuePosition"] = "2";
             CustomerRemoteSnapshot::fromJson(snapshot);
         },
         "type error: remote session.queuePosition is not an integer"},
        {"a history conversation whose dropped updatedAt is no date-time",
         [] {
             CustomerRemoteHistory::fromJson(
                 Json{{"conversations", Json::array({Json{{"id", "c"}, {"title", "t"}, {"updatedAt", "nie"}}})}, {"turns", Json::array()}});
         },
         "format error: Invalid date-time in updatedAt: nie"},
        {"a history without turns",
         [] { CustomerRemoteHistory::fromJson(Json{{"conversations", Json::array()}}); },
         "type error: remote history.turns is missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(remoteOutcome(c.read), QString::fromUtf8(c.outcome)) << c.name;
}

TEST(CustomerRemoteRecords, AbsentAndNullTurnMembersReadAsTheirDefaults)
{
    Json nulls = turnFixture();
    for (const char* key : {"events", "lastSeq", "cancelRequested", "conversationId", "resultText"})
        nulls[key] = nullptr;
    // Runs the same expectations on a reply without the members and on one where they are null.
    // The lists and counters then become empty or 0, the flag false, and the two texts nullopt.
    for (const Json& reply : {turnFixture(), nulls}) {
        const CustomerRemoteTurn turn = CustomerRemoteTurn::fromJson(reply);
        EXPECT_TRUE(turn.events.isEmpty());
        EXPECT_EQ(turn.lastSeq, 0);
        EXPECT_FALSE(turn.cancelRequested);
        EXPECT_EQ(turn.conversationId, std::nullopt);
        EXPECT_EQ(turn.resultText, std::nullopt);
    }
}

TEST(CustomerRemoteRecords, StateFlags)
{
    // At most one flag is set for a state. A session that is only stopping already counts as
    // ended, and a state the record does not know sets no flag at all, so callers cannot assume
    // that one of the four is true.
    const struct {
        const char* state;
        bool starting, ready, suspended, ended;
    } sessions[] = {
        {"requested", true, false, false, false}, {"provisioning", true, false, false, false}, {"ready", false, true, false, false},
        {"suspended", false, false, true, false}, {"stopping", false, false, false, true},     {"stopped", false, false, false, true},
        {"failed", false, false, false, true},    {"unknown", false, false, false, false},
    };
    for (const auto& c : sessions) {
        const CustomerRemoteSession session{.state = QString::fromUtf8(c.state)};
        EXPECT_EQ(session.starting(), c.starting) << c.state;
        EXPECT_EQ(session.ready(), c.ready) << c.state;
        EXPECT_EQ(session.suspended(), c.suspended) << c.state;
        EXPECT_EQ(session.ended(), c.ended) << c.state;
    }
    // In contrast to sessions, each of these five states sets exactly one flag, with queued and
    // running both counted as active.
    const struct {
        const char* state;
        bool active, succeeded, failed, cancelled;
    } turns[] = {
        {"queued", true, false, false, false},     {"running", true, false, false, false}, {"succeeded", false, true, false, false},
        {"failed", false, false, true, false},     {"cancelled", false, false, false, true},
    };
    for (const auto& c : turns) {
        CustomerRemoteTurn turn;
        turn.state = QString::fromUtf8(c.state);
        EXPECT_EQ(turn.active(), c.active) << c.state;
        EXPECT_EQ(turn.succeeded(), c.succeeded) << c.state;
        EXPECT_EQ(turn.failed(), c.failed) << c.state;
        EXPECT_EQ(turn.cancelled(), c.cancelled) << c.state;
    }
    const CustomerConversation conversation = CustomerConversation::fromJson(conversationFixture());
    EXPECT_TRUE(conversation.messages[0].active());
    EXPECT_FALSE((CustomerConversationMessage{.state = QStringLiteral("succeeded")}).active());
    EXPECT_TRUE((CustomerConversationMessage{.state = QStringLiteral("queued")}).active());
    EXPECT_TRUE((CustomerRemoteProject{.state = QStringLiteral("creating")}).creating());
}

TEST(CustomerRemoteRecords, DailyTurnsLeftStaysWithinTheLimit)
{
    // The result is the limit minus the turns used, held between 0 and the limit. With 25 of 20
    // used the difference is -5 and becomes 0; with -5 used it is 25 and becomes 20.
    const struct {
        qint64 limit, used, left;
    } cases[] = {{20, 3, 17}, {20, 20, 0}, {20, 25, 0}, {20, -5, 20}, {0, 0, 0}};
    for (const auto& c : cases) {
        Json reply = snapshotFixture();
        reply["dailyTurnLimit"] = c.limit;
        reply["dailyTurnsUsed"] = c.used;
        EXPECT_EQ(CustomerRemoteSnapshot::fromJson(reply).dailyTurnsLeft(), c.left) << c.limit << " " << c.used;
    }
    Json unavailable = snapshotFixture();
    // The code was absent from the fixture; once given, it is kept as text and does not stop the
    // projects from being read.
    unavailable["unavailableCode"] = "HOST_UNAVAILABLE";
    const CustomerRemoteSnapshot snapshot = CustomerRemoteSnapshot::fromJson(unavailable);
    EXPECT_EQ(snapshot.unavailableCode, QStringLiteral("HOST_UNAVAILABLE"));
    ASSERT_TRUE(snapshot.projects[0].session);
    EXPECT_TRUE(snapshot.projects[0].session->starting());
}

TEST(CustomerRemoteRecords, MergedKeepsHeldEventsAndAddsEachNewNumberOnceInOrder)
{
    // Starts with events 1 to 7, all with the payload "held", so that an event taken from the
    // newer turn can be told apart later.
    CustomerRemoteTurn held = CustomerRemoteTurn::fromJson(turnFixture());
    for (qint64 seq = 1; seq <= 7; ++seq)
        held.events.append(event(seq, "status", "held"));
    CustomerRemoteTurn newer = held;
    newer.state = QStringLiteral("succeeded");
    newer.resultCommit = QStringLiteral("abc");
    // Higher than any event in the list, which shows that merged takes this number from the newer
    // turn instead of working it out from the events.
    newer.lastSeq = 10;
    // Out of order, with number 7 already held and number 9 given twice. Only 8 and the first 9
    // may be added, so the merged list has 7 + 2 = 9 events.
    newer.events = {event(9, "text", "nine"), event(7, "status", "again"), event(8, "status", "eight"), event(9, "text", "repeated")};

    const CustomerRemoteTurn merged = held.merged(newer);
    EXPECT_EQ(merged.state, u"succeeded");
    EXPECT_EQ(merged.resultCommit, QStringLiteral("abc"));
    EXPECT_EQ(merged.lastSeq, 10);
    // Stops here on a wrong size, since the loop and the checks after it index the list.
    ASSERT_EQ(merged.events.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(merged.events[i].seq, i + 1);
    // Index 6 is event 7. The held version wins over the one that came again, and for event 9 the
    // first of the two new ones wins.
    EXPECT_EQ(merged.events[6].payload, u"held");
    EXPECT_EQ(merged.events[7].payload, u"eight");
    EXPECT_EQ(merged.events[8].payload, u"nine");

    CustomerRemoteTurn empty = held;
    empty.events = {event(3, "text", "c"), event(1, "status", "a")};
    // With nothing held, the incoming events are still sorted, and the gap at number 2 stays. The
    // parentheses are needed because the commas in the braces would otherwise split the macro's
    // arguments.
    EXPECT_EQ(CustomerRemoteTurn{}.merged(empty).events, (QList{event(1, "status", "a"), event(3, "text", "c")}));
}

TEST(CustomerRemoteRecords, AnswerAndProgress)
{
    // The result text comes first, trimmed. If it is missing or blank, the last text event that is
    // not blank is used, also trimmed. In the second row event 3 is blank and event 2 is a status,
    // so the search goes back to event 1 and gives its text without the spaces. With no usable
    // text event the answer is nullopt, not an empty string.
    const struct {
        std::optional<QString> resultText;
        QList<CustomerRemoteTurnEvent> events;
        std::optional<QString> answer;
    } cases[] = {
        {QStringLiteral("  결과  "), {event(1, "text", "이벤트")}, QStringLiteral("결과")},
        {QStringLiteral("   "), {event(1, "text", "  첫 답  "), event(2, "status", "진행"), event(3, "text", "   ")}, QStringLiteral("첫 답")},
        {std::nullopt, {event(1, "text", "하나"), event(2, "text", "둘")}, QStringLiteral("둘")},
        {std::nullopt, {event(1, "status", "진행")}, std::nullopt},
        {std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        CustomerRemoteTurn turn;
        turn.resultText = c.resultText;
        turn.events = c.events;
        EXPECT_EQ(turn.answer(), c.answer) << c.resultText.value_or(QStringLiteral("null")).toStdString();
    }
    CustomerRemoteTurn turn;
    turn.events = {event(1, "status", "읽는 중"), event(2, "text", "답"), event(3, "status", "고치는 중")};
    // Progress collects the payloads of the status events in their order and passes over the text
    // event between them.
    EXPECT_EQ(turn.progress(), (QStringList{QStringLiteral("읽는 중"), QStringLiteral("고치는 중")}));
}

} // namespace
} // namespace varnel::customer_app
