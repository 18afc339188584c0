/*
 * Tests the release index from its JSON to a decision. Reading checks the shape of the document
 * and refuses it with fixed messages; selection then picks the newest item that suits the
 * platform, the channel, the rollout and the version now running. A support policy says from what
 * moment old versions are no longer accepted. The helpers build small indexes out of items that
 * default to linux, and a selected item is recognised by the path of its release URL.
 */
#include "desktop_updater/feed/release_index.h"

#include "base/failures.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/testing/release_feed_signing.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;

namespace {

// The extra object is merged last and so can override a key set before it, such as release, or
// version with a value of another type. Without a build the key is left out altogether and not
// written as null.
Json item(const char* version, std::optional<qint64> build, const char* platform = "linux", Json extra = Json::object())
{
    Json out{{"version", version}, {"platform", platform}, {"release", "https://u.example/r.json"}};
    if (build)
        out["buildNumber"] = *build;
    out.merge_patch(extra);
    return out;
}

// Wraps the items in a schema 3 document; extra adds top-level keys such as supportPolicy. A
// refusal by fromJson leaves this function as an exception, which some tests expect.
ReleaseIndex indexOf(Json items, Json extra = Json::object())
{
    Json json{{"schemaVersion", 3}, {"items", std::move(items)}};
    json.merge_patch(extra);
    return ReleaseIndex::fromJson(json);
}

QString indexRefusalOf(const Json& json)
{
    try {
        ReleaseIndex::fromJson(json);
        return {};
    } catch (const FormatError& error) {
        return error.message();
    }
}

// The running version for rows that need no build number, so there the versions are compared and
// not the builds.
const DesktopVersionInfo current = DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"));

} // namespace

// The rows go from the document down to single fields. A missing items list is fine, but the
// schema must be exactly 3: 3.5 is refused and not rounded down. A rollout of 101 lies just past
// the range of 0 to 100.
TEST(ReleaseIndex, ReadsWithTheFeedsMessages)
{
    const struct {
        const char* name;
        Json json;
        const char* message;
    } cases[] = {
        {"no items", Json{{"schemaVersion", 3}}, ""},
        {"schema 2", Json{{"schemaVersion", 2}}, "Release index must include schemaVersion 3."},
        {"no schema", Json::object(), "Release index must include schemaVersion 3."},
        {"schema 3.5", Json{{"schemaVersion", 3.5}}, "Release index must include schemaVersion 3."},
        {"policy not an object", Json{{"schemaVersion", 3}, {"supportPolicy", 1}}, "Release index supportPolicy must be an object."},
        {"item without release", Json{{"schemaVersion", 3}, {"items", {{{"version", "1.0.0"}, {"platform", "linux"}}}}},
         "Release index schema v3 items must include release."},
        {"blank platform", Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, " ")}}},
         "Release index identity fields must be non-empty strings."},
        {"rollout 101", Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"rollout", {{"percentage", 101}, {"salt", "s"}}}})}}},
         "Release rollout percentage must be an integer from 0 to 100."},
        {"rollout blank salt", Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"rollout", {{"percentage", 5}, {"salt", " "}}}})}}},
         "Release rollout salt must be a non-empty string."},
        {"fresh install not an object", Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"freshInstall", "x"}})}}},
         "Release index freshInstall must be an object."},
        {"fresh install message", Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"freshInstall", {{"downloadUrl", "https://d.example"}, {"message", 3}}}})}}},
         "freshInstall.message must be a string when present."},
        {"blank minimum", Json{{"schemaVersion", 3}, {"supportPolicy", {{"minimumSupportedVersion", " "}, {"enforcedAfter", "2026-01-01"}}}},
         "supportPolicy.minimumSupportedVersion must be a non-empty string."},
        {"no deadline", Json{{"schemaVersion", 3}, {"supportPolicy", {{"minimumSupportedVersion", "1.0.0"}}}},
         "supportPolicy.enforcedAfter must be a non-empty ISO-8601 string."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(indexRefusalOf(c.json), QString::fromUtf8(c.message));
    }
    // These are type errors without a feed message: a number as an item, a text for mandatory and
    // a number as version. By contrast, a numeric freshInstall.message in the table above gets a
    // FormatError of its own.
    for (const Json& bad : {Json{{"schemaVersion", 3}, {"items", {1}}}, Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"mandatory", "yes"}})}}},
                            Json{{"schemaVersion", 3}, {"items", {item("1.0.0", 1, "linux", {{"version", 2}})}}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(ReleaseIndex::fromJson(bad), JsonTypeError);
    }
}

TEST(ReleaseIndex, ReadsDefaultsAndWritesThemBack)
{
    // The first item has no buildNumber, so its shortVersion 42 supplies it, and its channel loses
    // the padding. The second names no channel and gets the default.
    const ReleaseIndex index = indexOf({item("1.0.0", std::nullopt, "linux", {{"shortVersion", 42}, {"channel", " beta "}}),
                                        item("1.0.0", std::nullopt)});
    // Here items is present but null, which reads as an empty list.
    EXPECT_TRUE(indexOf(Json()).items.isEmpty());
    EXPECT_EQ(index.items[0].buildNumber, 42);
    EXPECT_EQ(index.items[0].channel, QStringLiteral("beta"));
    EXPECT_EQ(index.items[1].channel, QStringLiteral("stable"));
    const Json written = index.toJson()["items"][0];
    EXPECT_EQ(written["buildNumber"], 42);
    EXPECT_FALSE(written.contains("shortVersion"));
    EXPECT_EQ(ReleaseIndex::fromJson(index.toJson()), index);
}

// Builds decide when both sides have one: 2.0.0 with build 50 loses to a running 1.0.0 with build
// 100. Build 0 counts as none, so 1.0.1 with build 0 is compared by version and beats 1.0.0. A
// rollout of 99 is not selected, one of 100 is. Of two equal items the later in the list wins,
// while a newer one wins although it comes first.
TEST(ReleaseIndex, SelectsTheNewestEligibleItem)
{
    const struct {
        const char* name;
        Json items;
        DesktopVersionInfo current;
        std::optional<QString> selected; // the item's release URL path
    } cases[] = {
        {"empty", Json::array(), current, std::nullopt},
        {"full rollout", {item("2.0.0", std::nullopt, "linux", {{"rollout", {{"percentage", 100}, {"salt", "s"}}}, {"release", "/full"}})},
         current, QStringLiteral("/full")},
        {"99 per cent never", {item("2.0.0", std::nullopt, "linux", {{"rollout", {{"percentage", 99}, {"salt", "s"}}}})}, current, std::nullopt},
        {"other platform not parsed", {item("x", std::nullopt, "windows"), item("2.0.0", std::nullopt, "linux", {{"release", "/ok"}})},
         current, QStringLiteral("/ok")},
        {"other channel", {item("2.0.0", std::nullopt, "linux", {{"channel", "beta"}})}, current, std::nullopt},
        {"later of equals wins", {item("2.0.0", std::nullopt, "linux", {{"release", "/first"}}), item("2.0.0", std::nullopt, "linux", {{"release", "/second"}})},
         current, QStringLiteral("/second")},
        {"newest wins", {item("3.0.0", std::nullopt, "linux", {{"release", "/three"}}), item("2.0.0", std::nullopt, "linux", {{"release", "/two"}})},
         current, QStringLiteral("/three")},
        {"build numbers decide", {item("2.0.0", 50)}, DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"), QStringLiteral("100")), std::nullopt},
        {"build 0 is no build", {item("1.0.1", 0, "linux", {{"release", "/patch"}})},
         DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"), QStringLiteral("100")), QStringLiteral("/patch")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selected = selectReleaseIndexItem(c.current, indexOf(c.items));
        EXPECT_EQ(selected ? std::optional<QString>(selected->release.path()) : std::nullopt, c.selected);
    }
    // The version "x" is an error on a linux item, though the table shows the same text on a
    // windows item being passed over.
    EXPECT_THROW(selectReleaseIndexItem(current, indexOf({item("x", std::nullopt)})), FormatError);
    EXPECT_THROW(indexOf({item("2.0.0", 1), item("1.0.0", 1, "windows", {{"rollout", {{"percentage", 500}, {"salt", "s"}}}})}), FormatError)
        << "one bad item of any platform makes the whole index unreadable";
}

TEST(ReleaseIndex, SupportPolicyIsEnforcedFromItsDeadline)
{
    // 09:00 at +09:00 is midnight UTC on the same day, as the written form shows. The padded "
    // 1.5.0 " is read as the version 1.5.0.
    const ReleaseIndex index = indexOf(Json::array(), {{"supportPolicy", {{"minimumSupportedVersion", " 1.5.0 "}, {"enforcedAfter", "2026-03-01T09:00:00+09:00"}}}});
    // A reference into the index, which must stay alive as long as the policy is used.
    const ReleaseSupportPolicy& policy = *index.supportPolicy;
    EXPECT_EQ(index.toJson()["supportPolicy"]["enforcedAfter"], "2026-03-01T00:00:00.000Z");
    const Timestamp deadline = policy.enforcedAfter;
    const auto old = DesktopVersionInfo::fromParts(QStringLiteral("1.4.9"));
    EXPECT_TRUE(policy.appliesTo(old));
    // The deadline itself already counts as enforced; one microsecond earlier does not.
    EXPECT_TRUE(policy.isEnforced(old, deadline));
    EXPECT_FALSE(policy.isEnforced(old, deadline - std::chrono::microseconds(1)));
    // The minimum is still supported, so 1.5.0 is as free of the policy as 2.0.0, even an hour
    // after the deadline.
    for (const char* fine : {"1.5.0", "2.0.0"}) {
        const auto version = DesktopVersionInfo::fromParts(QString::fromUtf8(fine));
        EXPECT_FALSE(policy.appliesTo(version));
        EXPECT_FALSE(policy.isEnforced(version, deadline + std::chrono::hours(1)));
    }
    // The same instant written without a zone: it is read as UTC, as a descriptor's generation
    // time is.
    const ReleaseIndex zoneless = indexOf(Json::array(), {{"supportPolicy", {{"minimumSupportedVersion", "1.5.0"}, {"enforcedAfter", "2026-03-01T00:00:00"}}}});
    EXPECT_EQ(zoneless.supportPolicy->enforcedAfter, deadline);
}
