/*
 * Checks the value types behind the operational logs: failures, connections, query windows and
 * level names. Connections and query windows check their input on construction, so the tests build
 * them inside a lambda given to logFailureOf, which yields the failure's kind, or nullopt when
 * nothing was thrown. Accepted values are then compared through their derived parts, endpoints and
 * JSON text. No process is run here, and the tests share no state beyond the constants and
 * builders of log_fixtures.
 */
#include "projects_app/operational_logs/operational_log_connection.h"

#include "projects_app/operational_logs/operational_log_failure.h"
#include "projects_app/operational_logs/operational_log_level.h"
#include "projects_app/operational_logs/operational_log_query.h"
#include "projects_app/tests/operational_logs/log_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_connection_test {

using log_fixtures::kArn;
using log_fixtures::logFailureOf;
using Kind = OperationalLogFailureKind;

// The kinds are walked by number up to enumCount, so adding, dropping or moving one changes the
// printed list and fails the test.
TEST(OperationalLogFailure, KindsComeInTheirOrderAndPrintTheirName)
{
    QStringList printed;
    for (int i = 0; i < enumCount<Kind>(); ++i)
        printed.append(toString(Kind(i)));
    EXPECT_EQ(printed, (QStringList{"OperationalLogFailureKind.authentication", "OperationalLogFailureKind.cancelled",
                                    "OperationalLogFailureKind.changed", "OperationalLogFailureKind.denied", "OperationalLogFailureKind.invalid",
                                    "OperationalLogFailureKind.storage", "OperationalLogFailureKind.unavailable"}));
    // text() prints the bare kind in brackets, without the enum's name that toString puts in
    // front.
    EXPECT_EQ(OperationalLogFailure(Kind::invalid).text(), u"OperationalLogFailure(invalid)");
    EXPECT_EQ(OperationalLogFailure::toolMissing().kind(), Kind::unavailable);
    EXPECT_TRUE(OperationalLogFailure::toolMissing().isToolMissing());
    EXPECT_EQ(OperationalLogFailure::versionTwoNeeded().kind(), Kind::unavailable);
    EXPECT_TRUE(OperationalLogFailure::versionTwoNeeded().needsVersionTwo());
    // A missing tool and an outdated one share the kind `unavailable`. Code that has to tell them
    // apart must ask the two predicates, and a failure built from the bare kind answers no to
    // both.
    EXPECT_FALSE(OperationalLogFailure(Kind::unavailable).isToolMissing() || OperationalLogFailure(Kind::unavailable).needsVersionTwo());
}

// Limits are tested from both sides: a profile of 128 characters passes and one of 129 doesn't, a
// prefix of 512 passes and one of 513 doesn't. The region has to agree with the ARN in two ways:
// it equals the region written there, and it belongs to the ARN's partition, as cn-north-1 does to
// aws-cn but not to aws.
TEST(OperationalLogConnection, KeepsTheRulesOfEachField)
{
    // The pattern has 8 characters, so 16 repeats give 128; left(127) drops the last "-", and the
    // leading letter brings the total back to 128. The pattern contains a space, which is allowed
    // inside a profile, while the row with " dev" shows it is refused as the first character.
    const QString profile128 = QStringLiteral("a") + QStringLiteral("Z9 _.,@-").repeated(16).left(127);
    const struct {
        const char* what;
        QString arn;
        QString profile;
        QString region;
        // nullopt stands for no prefix and is accepted, whereas an empty string is refused, so one
        // can't be swapped for the other.
        std::optional<QString> prefix;
        bool valid;
    } cases[] = {
        {"the plain connection", kArn, "dev", "us-east-1", std::nullopt, true},
        {"a trailing :*", kArn + QStringLiteral(":*"), "dev", "us-east-1", std::nullopt, true},
        {"another service", "arn:aws:s3:us-east-1:123456789012:log-group:/shop", "dev", "us-east-1", std::nullopt, false},
        {"an 11-digit account", "arn:aws:logs:us-east-1:12345678901:log-group:/shop", "dev", "us-east-1", std::nullopt, false},
        {"a group name with a space", "arn:aws:logs:us-east-1:123456789012:log-group:/a b", "dev", "us-east-1", std::nullopt, false},
        {"cn-north-1 under aws", "arn:aws:logs:cn-north-1:123456789012:log-group:/shop", "dev", "cn-north-1", std::nullopt, false},
        {"cn-north-1 under aws-cn", "arn:aws-cn:logs:cn-north-1:123456789012:log-group:/shop", "dev", "cn-north-1", std::nullopt, true},
        {"us-east-1 under aws-cn", "arn:aws-cn:logs:us-east-1:123456789012:log-group:/shop", "dev", "us-east-1", std::nullopt, false},
        {"us-gov-west-1 under aws", "arn:aws:logs:us-gov-west-1:123456789012:log-group:/shop", "dev", "us-gov-west-1", std::nullopt, false},
        {"us-gov-west-1 under aws-us-gov", "arn:aws-us-gov:logs:us-gov-west-1:123456789012:log-group:/shop", "dev", "us-gov-west-1",
         std::nullopt, true},
        {"a region other than the name's", kArn, "dev", "us-west-2", std::nullopt, false},
        {"a region without its number", "arn:aws:logs:us-east:123456789012:log-group:/shop", "dev", "us-east", std::nullopt, false},
        {"a profile of 128 characters", kArn, profile128, "us-east-1", std::nullopt, true},
        {"a profile of 129 characters", kArn, profile128 + QStringLiteral("a"), "us-east-1", std::nullopt, false},
        {"a profile starting with a space", kArn, " dev", "us-east-1", std::nullopt, false},
        {"a profile with a quote", kArn, "dev\"", "us-east-1", std::nullopt, false},
        {"a profile ending in a line feed", kArn, "dev\n", "us-east-1", std::nullopt, false},
        {"a resource name ending in a line feed", kArn + QStringLiteral("\n"), "dev", "us-east-1", std::nullopt, false},
        {"an empty profile", kArn, "", "us-east-1", std::nullopt, false},
        {"a prefix of 512 characters", kArn, "dev", "us-east-1", QString(512, u'p'), true},
        {"a prefix of 513 characters", kArn, "dev", "us-east-1", QString(513, u'p'), false},
        {"a prefix with a colon", kArn, "dev", "us-east-1", "api:1", false},
        {"a prefix with an asterisk", kArn, "dev", "us-east-1", "api*", false},
        {"a prefix with a tab", kArn, "dev", "us-east-1", "api\t", false},
        {"an empty prefix", kArn, "dev", "us-east-1", "", false},
    };
    // The rows ending in a line feed matter when the checks are regular expressions: an unadorned
    // `$` also matches just before a final line feed, so "dev\n" would pass a pattern that looks
    // fully anchored.
    for (const auto& c : cases) {
        // The rows share one EXPECT line, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.what);
        const auto make = [&] { return OperationalLogConnection(c.arn, c.profile, c.region, c.prefix); };
        EXPECT_EQ(logFailureOf([&] { make(); }), c.valid ? std::nullopt : std::optional(Kind::invalid));
    }
}

// The ":*" ending is cut off on construction, so both the getter and the JSON carry the bare group
// ARN. Partition and account aren't passed in: they are the second and fifth parts of the ARN,
// here aws-cn and 210987654321.
TEST(OperationalLogConnection, DropsTheWildcardAndDerivesPartitionAndAccount)
{
    const OperationalLogConnection china(QStringLiteral("arn:aws-cn:logs:cn-north-1:210987654321:log-group:/shop:*"), QStringLiteral("cn"),
                                         QStringLiteral("cn-north-1"), QStringLiteral("api/"));
    EXPECT_EQ(china.logGroupArn(), u"arn:aws-cn:logs:cn-north-1:210987654321:log-group:/shop");
    EXPECT_EQ(china.partition(), u"aws-cn");
    EXPECT_EQ(china.accountId(), u"210987654321");
    EXPECT_EQ(china.streamPrefix(), u"api/");
    // This compares text, so the order of the keys counts as well as their values.
    EXPECT_EQ(dumpJson(china.toJson()),
              R"({"profile":"cn","region":"cn-north-1","logGroupArn":"arn:aws-cn:logs:cn-north-1:210987654321:log-group:/shop","streamPrefix":"api/"})");
    EXPECT_EQ(OperationalLogConnection::fromJson(china.toJson()), china);
    // A connection without a prefix leaves the key out instead of writing null.
    EXPECT_FALSE(log_fixtures::connection().toJson().contains("streamPrefix"));
}

TEST(OperationalLogConnection, EndpointsUseThePartitionsDomain)
{
    const OperationalLogConnection china(QStringLiteral("arn:aws-cn:logs:cn-north-1:210987654321:log-group:/shop"), QStringLiteral("cn"),
                                         QStringLiteral("cn-north-1"));
    EXPECT_EQ(log_fixtures::connection().endpoint(QStringLiteral("logs")), u"https://logs.us-east-1.amazonaws.com");
    EXPECT_EQ(log_fixtures::connection().endpoint(QStringLiteral("sts")), u"https://sts.us-east-1.amazonaws.com");
    EXPECT_EQ(china.endpoint(QStringLiteral("logs")), u"https://logs.cn-north-1.amazonaws.com.cn");
    // A caller can replace both domains at once. The connection still picks by its own partition,
    // so the China one takes the second: sts, cn-north-1 and example.cn.test.
    const OperationalLogEndpointDomains mirror{.standard = QStringLiteral("example.test"), .china = QStringLiteral("example.cn.test")};
    EXPECT_EQ(china.endpoint(QStringLiteral("sts"), mirror), u"https://sts.cn-north-1.example.cn.test");
    // The service becomes part of a host name, so a name that isn't accepted throws `invalid` and
    // yields no address. "logs.evil" shows that beginning with an accepted name isn't enough.
    for (const char* service : {"s3", "", "logs.evil"})
        EXPECT_EQ(logFailureOf([&] { log_fixtures::connection().endpoint(QString::fromLatin1(service)); }), Kind::invalid) << service;
}

TEST(OperationalLogConnection, FromJsonRefusesWrongTypes)
{
    const Json valid = log_fixtures::connection().toJson();
    // Json() is null, so the region row shows that a required field may not be null, unlike the
    // prefix further down.
    for (const auto& [key, value] : {std::pair{"profile", Json(3)}, std::pair{"region", Json()}, std::pair{"logGroupArn", Json::array()},
                                     std::pair{"streamPrefix", Json(7)}}) {
        // Each round starts from a fresh copy of the valid object, so a failure can come only from
        // the one key replaced.
        Json broken = valid;
        broken[key] = value;
        EXPECT_EQ(logFailureOf([&] { OperationalLogConnection::fromJson(broken); }), Kind::invalid) << key;
    }
    // Reading is more lenient than writing here: toJson omits a missing prefix, but fromJson takes
    // an explicit null to mean the same.
    Json nullPrefix = valid;
    nullPrefix["streamPrefix"] = nullptr;
    EXPECT_EQ(OperationalLogConnection::fromJson(nullPrefix).streamPrefix(), std::nullopt);
}

// A window must start at 2024-01-01T00:00:00Z or later, end after it starts and span at most seven
// days, that limit included. One microsecond beyond the span or before the first instant is enough
// to be refused.
TEST(OperationalLogQuery, AllowsSevenDaysFrom2024On)
{
    const Timestamp start = *parseIso(u"2024-01-01T00:00:00Z");
    const struct {
        const char* what;
        Timestamp from;
        Timestamp until;
        bool valid;
    } cases[] = {
        {"exactly seven days from the first instant", start, start + std::chrono::days(7), true},
        {"one microsecond more", start, start + std::chrono::days(7) + Micros(1), false},
        {"a start in 2023", start - Micros(1), start + std::chrono::hours(1), false},
        {"an empty window", start, start, false},
        {"a window backwards", start + Micros(5), start, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logFailureOf([&] { OperationalLogQuery(c.from, c.until); }), c.valid ? std::nullopt : std::optional(Kind::invalid)) << c.what;

    const OperationalLogQuery query = log_fixtures::query();
    // Both ends of the fixture's window lie 700 microseconds past a whole second, which whole
    // milliseconds can't express. The JSON text keeps all six digits, so the exact window survives
    // there.
    EXPECT_EQ(query.startMillis(), log_fixtures::kFromMs);
    EXPECT_EQ(query.endMillis(), log_fixtures::kUntilMs);
    EXPECT_EQ(dumpJson(query.toJson()), R"({"fromUtc":"2025-03-04T09:00:00.000700Z","untilUtc":"2025-03-04T10:00:00.000700Z"})");
}

// Letter case doesn't matter, but the text isn't trimmed: "WARN" is a warning while " warn" is
// unknown. Fatal and critical count as errors and trace as debug; other words and empty text
// become unknown and don't fail.
TEST(OperationalLogLevel, ParsesTheUsualNamesAndLabelsThemInKorean)
{
    const struct {
        const char* text;
        OperationalLogLevel level;
    } cases[] = {
        {"ERROR", OperationalLogLevel::error},     {"Fatal", OperationalLogLevel::error},     {"critical", OperationalLogLevel::error},
        {"WARN", OperationalLogLevel::warning},    {"warning", OperationalLogLevel::warning}, {"Info", OperationalLogLevel::info},
        {"INFORMATION", OperationalLogLevel::info}, {"debug", OperationalLogLevel::debug},    {"TRACE", OperationalLogLevel::debug},
        {"notice", OperationalLogLevel::unknown},  {"", OperationalLogLevel::unknown},         {" warn", OperationalLogLevel::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOperationalLogLevel(QString::fromLatin1(c.text)), c.level) << c.text;
    // Labels are gathered in enum order, so this also fixes the order of the levels themselves.
    QStringList labels;
    for (int i = 0; i < enumCount<OperationalLogLevel>(); ++i)
        labels.append(label(OperationalLogLevel(i)));
    EXPECT_EQ(labels, (QStringList{"오류", "경고", "정보", "디버그", "분류 없음"}));
    EXPECT_EQ(toString(OperationalLogLevel::warning), u"OperationalLogLevel.warning");
}

} // namespace log_connection_test
} // namespace varnel::projects_app
