/*
 * Covers ContentHash, a SHA-256 digest held as lower-case hex, and its prefixed text form. Values
 * come from bytes, from bare hex or from prefixed text. fromHex throws on bad input, while
 * tryParse returns an empty result.
 */
#include "base/failures.h"
#include "core/domain/content_hash.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {
const QString emptyHex = QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(ContentHash, HashesBytesInBothForms)
{
    const ContentHash h = ContentHash::ofBytes({});
    EXPECT_EQ(h.hex(), emptyHex);
    EXPECT_EQ(h.encoded(), QStringLiteral("sha256:") + emptyHex);
    EXPECT_EQ(h.toString(), h.encoded());
    // The fanout is the first two hex digits, here e3 from e3b0.
    EXPECT_EQ(h.fanout(), QStringLiteral("e3"));
    EXPECT_EQ(contentHashOf({}), emptyHex);
}

TEST(ContentHash, FromHexAcceptsExactly64DigitsOfEitherCase)
{
    // Upper-case input is accepted but stored in lower case, so the same digest has one spelling.
    EXPECT_EQ(ContentHash::fromHex(emptyHex.toUpper()).hex(), emptyHex);
    // The first three are 63, 65 and 65 characters long; the last has the right length but ends in
    // g, so the digits must be checked as well as the count.
    for (const QString& bad : {emptyHex.left(63), emptyHex + QStringLiteral("0"), QStringLiteral(" ") + emptyHex,
                               emptyHex.left(63) + QStringLiteral("g")}) {
        try {
            ContentHash::fromHex(bad);
            // ADD_FAILURE records the failure without leaving the test, so the remaining inputs
            // still run.
            ADD_FAILURE() << bad.toStdString();
        } catch (const InvalidArgumentError& e) {
            EXPECT_EQ(e.name(), QStringLiteral("hex"));
            EXPECT_EQ(e.message(), QStringLiteral("SHA-256 16진 64자여야 한다"));
        }
    }
}

TEST(ContentHash, TryParseNeedsTheLowerCasePrefix)
{
    // The digits may be upper case but the prefix may not. A missing prefix or a trailing blank
    // also gives no value.
    EXPECT_EQ(ContentHash::tryParse(QStringLiteral("sha256:") + emptyHex.toUpper())->hex(), emptyHex);
    EXPECT_FALSE(ContentHash::tryParse(QStringLiteral("SHA256:") + emptyHex));
    EXPECT_FALSE(ContentHash::tryParse(emptyHex));
    EXPECT_FALSE(ContentHash::tryParse(QStringLiteral("sha256:") + emptyHex + QStringLiteral(" ")));
}
