/*
 * Checks how one CloudWatch log event in JSON becomes an OperationalLogEvent, and which events are
 * refused. entry() builds a valid event, a test changes or drops one member, and parsed() hands it
 * to fromCloudWatch with the fixture query, which sets the time window, and a connection that may
 * carry a stream prefix. Refusals are compared as failure kinds through logFailureOf; accepted
 * events are read back through their accessors and their JSON.
 */
#include "projects_app/operational_logs/operational_log_event.h"

#include "projects_app/tests/operational_logs/log_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_event_test {

using log_fixtures::kFromMs;
using log_fixtures::kUntilMs;
using log_fixtures::logFailureOf;
using Kind = OperationalLogFailureKind;

// The event lies 10 ms inside the query window and was ingested 2 ms later, so it passes as it
// stands and a refusal can only come from what a case changed.
Json entry(Json message = "plain text")
{
    return Json{{"logStreamName", "api/1"}, {"timestamp", kFromMs + 10}, {"message", message}, {"ingestionTime", kFromMs + 12}, {"eventId", "e1"}};
}

// Without a prefix the connection sets no limit on stream names; with one, the stream must lie
// inside it.
OperationalLogEvent parsed(const Json& json, std::optional<QString> prefix = std::nullopt)
{
    return OperationalLogEvent::fromCloudWatch(json, log_fixtures::query(), log_fixtures::connection(std::move(prefix)));
}

TEST(OperationalLogEvent, ChecksEveryField)
{
    // Starts from a fresh entry() on each call, so a case differs from the valid event in one
    // member and no change leaks into the next row.
    const auto with = [](const char* key, Json value) {
        Json json = entry();
        json[key] = std::move(value);
        return json;
    };
    // Erasing makes the member absent, which is a different input from a member that is there with
    // a wrong value.
    const auto without = [](const char* key) {
        Json json = entry();
        json.erase(key);
        return json;
    };
    // Limits are tried from both sides: an event id of 1024 characters passes and 1025 fails, a
    // message of 1048576 bytes passes and 1048577 fails. Both ends of the window are inclusive, so
    // kUntilMs passes and kUntilMs + 1 fails. The ingestion time of 2^63 is one more than a signed
    // 64-bit integer can hold.
    const struct {
        const char* what;
        Json json;
        std::optional<QString> prefix;
        bool valid;
    } cases[] = {
        {"the plain event", entry(), std::nullopt, true},
        {"no event id", without("eventId"), std::nullopt, false},
        {"a numeric event id", with("eventId", 5), std::nullopt, false},
        {"an empty event id", with("eventId", ""), std::nullopt, false},
        {"an event id of 1024 characters", with("eventId", std::string(1024, 'e')), std::nullopt, true},
        {"an event id of 1025 characters", with("eventId", std::string(1025, 'e')), std::nullopt, false},
        {"an event id with a newline", with("eventId", "e\n1"), std::nullopt, false},
        {"a stream with a colon", with("logStreamName", "api:1"), std::nullopt, false},
        {"a stream of 513 characters", with("logStreamName", std::string(513, 's')), std::nullopt, false},
        {"a stream inside the prefix", entry(), QStringLiteral("api/"), true},
        {"a stream outside the prefix", with("logStreamName", "worker/1"), QStringLiteral("api/"), false},
        {"an empty message", with("message", ""), std::nullopt, false},
        {"a message of 1 MiB", with("message", std::string(1048576, 'm')), std::nullopt, true},
        {"a message one byte longer", with("message", std::string(1048577, 'm')), std::nullopt, false},
        {"a fractional timestamp", with("timestamp", double(kFromMs) + 0.5), std::nullopt, false},
        {"a timestamp as text", with("timestamp", std::to_string(kFromMs)), std::nullopt, false},
        // The window went out as whole milliseconds: its first millisecond belongs to it although
        // the query starts 700 microseconds into it.
        {"the start millisecond", with("timestamp", kFromMs), std::nullopt, true},
        {"the millisecond before the start", with("timestamp", kFromMs - 1), std::nullopt, false},
        {"the end millisecond", with("timestamp", kUntilMs), std::nullopt, true},
        {"the millisecond after the end", with("timestamp", kUntilMs + 1), std::nullopt, false},
        {"a negative ingestion time", with("ingestionTime", -1), std::nullopt, false},
        {"an ingestion time past any instant", with("ingestionTime", std::uint64_t(1) << 63), std::nullopt, false},
        {"not an object", Json::array({1}), std::nullopt, false},
    };
    for (const auto& c : cases) {
        // A valid row expects no failure at all, not merely a different kind. EXPECT lets the
        // remaining rows run after one fails, and the row's description says which it was.
        EXPECT_EQ(logFailureOf([&] { parsed(c.json, c.prefix); }), c.valid ? std::nullopt : std::optional(Kind::invalid)) << c.what;
    }
}

// A message counts as structured when it is a JSON object whose level and message are both text.
// Otherwise the raw text is shown whole with an unknown level. An unusable source falls back to
// the stream name without spoiling the rest: at 81 characters the level and "disk low" are still
// taken.
TEST(OperationalLogEvent, StructuredMessagesGiveTheirLevelMessageAndSource)
{
    // The stream name entry() gives, and so the expected source wherever the message supplies no
    // usable one.
    const QString stream = QStringLiteral("api/1");
    const struct {
        const char* what;
        QByteArray message;
        OperationalLogLevel level;
        QString shown;
        QString source;
    } cases[] = {
        {"a warning with its source", R"({"level":"WARN","message":"disk low","source":"api"})", OperationalLogLevel::warning, "disk low", "api"},
        {"a source of 80 characters", R"({"level":"error","message":"m","source":")" + QByteArray(80, 's') + "\"}", OperationalLogLevel::error, "m",
         QString(80, u's')},
        {"a source of 81 characters", R"({"level":"WARN","message":"disk low","source":")" + QByteArray(81, 's') + "\"}",
         OperationalLogLevel::warning, "disk low", stream},
        {"an empty source", R"({"level":"info","message":"up","source":""})", OperationalLogLevel::info, "up", stream},
        {"a source with a tab", R"({"level":"info","message":"up","source":"a\tb"})", OperationalLogLevel::info, "up", stream},
        {"a numeric source", R"({"level":"info","message":"up","source":3})", OperationalLogLevel::info, "up", stream},
        {"an unknown level name", R"({"level":"notice","message":"up"})", OperationalLogLevel::unknown, "up", stream},
        {"plain text", "disk low", OperationalLogLevel::unknown, "disk low", stream},
        {"a numeric level", R"({"level":40,"message":"disk low"})", OperationalLogLevel::unknown, R"({"level":40,"message":"disk low"})", stream},
        {"no message", R"({"level":"WARN"})", OperationalLogLevel::unknown, R"({"level":"WARN"})", stream},
        {"a JSON list", R"(["WARN","disk low"])", OperationalLogLevel::unknown, R"(["WARN","disk low"])", stream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OperationalLogEvent event = parsed(entry(c.message.toStdString()));
        EXPECT_EQ(event.level(), c.level);
        EXPECT_EQ(event.message(), c.shown);
        EXPECT_EQ(event.source(), c.source);
        // The text as received survives in each case, even where level, message and source were
        // taken out of it.
        EXPECT_EQ(event.originalMessage(), QString::fromUtf8(c.message));
    }
}

TEST(OperationalLogEvent, ItsJsonKeepsTheMemberOrderAndMilliseconds)
{
    const OperationalLogEvent event = parsed(entry(R"({"level":"WARN","message":"disk low","source":"api"})"));
    EXPECT_EQ(event.timestamp(), timestampFromEpochMicros((kFromMs + 10) * 1000));
    // The dumped text is compared because member order is part of the expectation. The offsets of
    // entry() show up as .010Z and .012Z, and WARN becomes "warning" while originalMessage keeps
    // the spelling received.
    EXPECT_EQ(dumpJson(event.toJson()),
              R"({"eventId":"e1","timestamp":"2025-03-04T09:00:00.010Z","ingestionTime":"2025-03-04T09:00:00.012Z","stream":"api/1",)"
              R"("level":"warning","source":"api","message":"disk low","originalMessage":"{\"level\":\"WARN\",\"message\":\"disk low\",\"source\":\"api\"}"})");
}

} // namespace log_event_test
} // namespace varnel::projects_app
