/*
 * Pins how a version name and an optional build text become a normalized name, a build number and
 * a semantic version, which names are refused, and how two versions compare. The cases are tables
 * run through one small factory helper.
 */
#include "desktop_updater/version/desktop_version_info.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel::desktop_updater;

namespace {

// A null name stands for no name at all, which differs from the empty string. A name that can't be
// parsed throws from here.
DesktopVersionInfo v(const char* name, std::optional<QString> build = std::nullopt)
{
    return DesktopVersionInfo::fromParts(name ? std::optional<QString>(QString::fromUtf8(name)) : std::nullopt, build);
}

} // namespace

TEST(DesktopVersionInfo, BuildNumberComesFromTheGivenTextThenTheMetadata)
{
    // Build text that is a number wins over the metadata: "60" beats +57. Text that is not, such
    // as "nope", falls back to the metadata, where 9.x gives 9. Metadata such as +abc gives no
    // number but does not make the name invalid. Surrounding spaces and leading zeros are dropped.
    const struct {
        const char* name;
        std::optional<QString> build;
        std::optional<QString> normalized;
        std::optional<qint64> number;
    } cases[] = {
        {"1.4.0+57", std::nullopt, QStringLiteral("1.4.0"), 57},
        {"1.4.0+57", QStringLiteral("60"), QStringLiteral("1.4.0"), 60},
        {"1.4.0+abc", std::nullopt, QStringLiteral("1.4.0"), std::nullopt},
        {nullptr, QStringLiteral(" 12 "), std::nullopt, 12},
        {"01.002.3", std::nullopt, QStringLiteral("1.2.3"), std::nullopt},
        {" 1.0.0-rc.1+9.x ", QStringLiteral("nope"), QStringLiteral("1.0.0-rc.1"), 9},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        const DesktopVersionInfo info = v(c.name, c.build);
        EXPECT_EQ(info.normalizedVersionName, c.normalized);
        EXPECT_EQ(info.buildNumber, c.number);
        EXPECT_EQ(info.semanticVersion.has_value(), c.normalized.has_value());
        if (info.semanticVersion) {
            // The metadata is kept out of the semantic version, even where it supplied the build
            // number.
            EXPECT_TRUE(info.semanticVersion->build.isEmpty());
        }
    }
}

TEST(DesktopVersionInfo, RefusesWhatIsNotASemanticVersion)
{
    // Covers a prefix, empty identifiers, an inner space, a character outside the allowed set and
    // a negative number.
    for (const char* text : {"v1.0.0", "1.0.0-", "1.0.0+", "1..0.0", "1.0.0-a..b", "1.0 .0", "1.0.0_1", "-1.0.0"}) {
        SCOPED_TRACE(text);
        try {
            v(text);
            FAIL() << "parsed";
        } catch (const varnel::FormatError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Could not parse \"")));
            EXPECT_TRUE(error.message().endsWith(QStringLiteral("\".")));
        }
    }
    try {
        // Two components are not enough; the message quotes the input.
        v("1.4");
        FAIL();
    } catch (const varnel::FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Could not parse \"1.4\"."));
    }
}

TEST(DesktopVersionInfo, ComparesByBuildNumbersWhenBothHaveOneElseByPrecedence)
{
    // With two build numbers the names don't count: 2.0.0 with build 5 is below 1.0.0 with build
    // 9. If one side lacks a build number, the names decide, and a side without a name then
    // compares as equal. Numeric identifiers compare as numbers, so beta.2 is below beta.11.
    const struct {
        DesktopVersionInfo a, b;
        int expected;
    } cases[] = {
        {v("2.0.0", QStringLiteral("5")), v("1.0.0", QStringLiteral("9")), -1},
        {v("1.0.0-beta.2"), v("1.0.0-beta.11"), -1},
        {v("1.0.0-alpha"), v("1.0.0-1"), 1},
        {v("1.0.0-rc.1"), v("1.0.0"), -1},
        {v("1.0.0-alpha"), v("1.0.0-alpha.1"), -1},
        {v("1.2.3", QStringLiteral("7")), v("1.2.3"), 0},
        {v(nullptr, QStringLiteral(" 12 ")), v("9.0.0", QStringLiteral("11")), 1},
        {v(nullptr, QStringLiteral(" 12 ")), v("9.0.0"), 0},
        {v("1.10.0"), v("1.9.9"), 1},
        {v("1.0.0+5"), v("1.0.0+7"), -1},
        {v("1.0.0-B"), v("1.0.0-a"), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.a.versionName.value_or(QString()) + " vs " + c.b.versionName.value_or(QString())).toStdString());
        EXPECT_EQ(compareDesktopVersions(c.a, c.b), c.expected);
        // Swapping the sides must flip the sign, and equal stays 0.
        EXPECT_EQ(compareDesktopVersions(c.b, c.a), -c.expected);
    }
}
