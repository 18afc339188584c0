/*
 * Checks that hosts are reduced to one normalized form, and that lookup, duplicate removal,
 * equality and hashing all work on that form.
 */
#include "core/domain/host_allow_list.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(HostAllowList, NormalizesEveryWrittenForm)
{
    // In the first row the spaces, the port, the final dot and the capitals all go. An unclosed
    // bracket or a text of dots yields an empty host, while a bare IPv6 address keeps its colons.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {" Build.EXAMPLE.:8443 ", "build.example"},
        {"[::1]:8080", "[::1]"},
        {"[::1", ""},
        {"fe80::1", "fe80::1"},
        {"...", ""},
        {"   ", ""},
        {"a.example..", "a.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostAllowList::normalizeHost(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(HostAllowList, MatchesExactlyAfterNormalizing)
{
    const HostAllowList list({QStringLiteral("build.example")});
    EXPECT_TRUE(list.allows(QStringLiteral("BUILD.example:443")));
    EXPECT_FALSE(list.allows(QStringLiteral("sub.build.example")));
    EXPECT_FALSE(list.allows(QStringLiteral("example")));
    EXPECT_FALSE(list.allows(QString()));
    // A blank entry and a blank query both normalize to empty, and two empties must not count as a
    // match.
    EXPECT_FALSE(HostAllowList({QStringLiteral("   ")}).allows(QStringLiteral("   ")));
}

TEST(HostAllowList, CollapsesDuplicatesAndComparesAsASet)
{
    const HostAllowList list({QStringLiteral("a.example"), QStringLiteral("A.EXAMPLE."), QStringLiteral("a.example:80")});
    EXPECT_EQ(list.hosts(), QList<QString>{QStringLiteral("a.example")});
    EXPECT_EQ(list.toString(), QStringLiteral("HostAllowList(1 hosts)"));

    const HostAllowList forward({QStringLiteral("a.example"), QStringLiteral("b.example")});
    const HostAllowList backward({QStringLiteral("b.example"), QStringLiteral("a.example")});
    EXPECT_EQ(forward, backward);
    // Equality ignores order, so the hash must too.
    EXPECT_EQ(qHash(forward), qHash(backward));
    EXPECT_FALSE(forward == list);
    EXPECT_TRUE(HostAllowList().isEmpty());
}
