/*
 * Table tests for two classifiers of the egress check: one maps a parsed address to the name of
 * its non-public range, the other decides from host text alone whether it denotes an IP address.
 * The tables hold the edge cases, and one loop per table runs them.
 */
#include "toolchain/proxy/egress_address_check.h"

#include <gtest/gtest.h>

using namespace varnel::toolchain;

TEST(EgressAddressCheck, ClassifiesAddressesByRange)
{
    const struct {
        const char* address;
        const char* range; // null: public
    } cases[] = {
        {"100.63.255.255", nullptr},
        {"100.64.0.0", "shared-address-space"},
        {"100.127.255.255", "shared-address-space"},
        {"100.128.0.0", nullptr},
        {"172.15.0.1", nullptr},
        {"172.16.0.1", "private"},
        {"172.31.255.255", "private"},
        {"172.32.0.1", nullptr},
        {"192.0.1.1", nullptr},
        {"192.0.0.8", "ietf-protocol-assignment"},
        {"192.0.2.1", "documentation"},
        {"169.254.169.254", "link-local"},
        {"168.63.129.16", "cloud-metadata"},
        {"0.1.2.3", "this-network"},
        {"127.0.0.1", "loopback"},
        {"223.255.255.255", nullptr},
        {"224.0.0.1", "multicast-or-reserved"},
        {"255.255.255.255", "multicast-or-reserved"},
        {"8.8.8.8", nullptr},
        {"::", "unspecified"},
        {"::1", "loopback"},
        {"::ffff:8.8.8.8", "ipv4-mapped"},
        {"::8.8.8.8", "ipv4-compatible"},
        {"64:ff9b::808:808", nullptr},
        {"64:ff9b::a00:1", "nat64:private"},
        {"64:ff9b:1::1", "nat64-local"},
        {"100::1", "discard-only"},
        {"2001::1", "teredo"},
        {"2001:db8::1", "documentation"},
        {"3fff:0fff::1", "documentation"},
        {"3fff:1000::1", nullptr},
        {"2002::1", "6to4"},
        {"fd00::1", "unique-local"},
        {"fe80::1", "link-local"},
        {"fec0::1", "site-local"},
        {"fe00::1", nullptr},
        {"ff02::1", "multicast"},
        {"2606:4700::1111", nullptr},
    };
    for (const auto& c : cases) {
        const QHostAddress address(QString::fromLatin1(c.address));
        // A mistyped row would parse to a null address, so it stops here and is not reported as a
        // wrong range.
        ASSERT_FALSE(address.isNull()) << c.address;
        const auto range = EgressAddressCheck::nonPublicRange(address);
        if (c.range)
            EXPECT_EQ(range, QString::fromLatin1(c.range)) << c.address;
        else
            EXPECT_EQ(range, std::nullopt) << c.address;
        EXPECT_EQ(EgressAddressCheck::isNonPublic(address), c.range != nullptr) << c.address;
    }
    // A null address gets a range name too, so it does not pass as public.
    EXPECT_EQ(EgressAddressCheck::nonPublicRange(QHostAddress()), QStringLiteral("unknown-address-family"));
}

TEST(EgressAddressCheck, RecognisesIpLiteralsAmongHostNames)
{
    // Short and numeric spellings count: 2130706433 and 0x7f000001 are both 127.0.0.1. A numeric
    // last label is enough, as in a.b.123.
    const struct {
        const char* host;
        bool literal;
    } cases[] = {
        {"[::1]:443", true}, {"::1", true},         {"127.1", true},         {"2130706433", true},
        {"0x7f000001", true}, {"a.b.123", true},    {"8.8.8.8", true},       {"example.com.", false},
        {"   ", false},       {"example.com", false}, {"0xg.example", false}, {"host.0x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EgressAddressCheck::isIpLiteral(QString::fromLatin1(c.host)), c.literal) << c.host;
}
