/*
 * Sorts addresses and host texts by fixed patterns alone, with no lookups and no kept state. An
 * address is split by protocol into four or sixteen bytes, most significant first, and run through
 * an ordered chain of range tests; the first hit names the range, and no hit means the address is
 * public. The IPv6 chain hands over to the IPv4 one for an IPv4 address behind the NAT64 prefix.
 * The literal test works on text, so it can answer before a name is resolved.
 */
#include "toolchain/proxy/egress_address_check.h"

#include <QRegularExpression>
#include <array>

namespace varnel::toolchain {

namespace {

using Bytes4 = std::array<quint8, 4>;
using Bytes16 = std::array<quint8, 16>;

std::optional<QString> ipv4Range(const Bytes4& v)
{
    const int a = v[0], b = v[1], c = v[2], d = v[3];
    if (a == 0)
        return QStringLiteral("this-network");
    if (a == 10)
        return QStringLiteral("private");
    if (a == 100 && b >= 64 && b <= 127)
        return QStringLiteral("shared-address-space");
    if (a == 127)
        return QStringLiteral("loopback");
    if (a == 169 && b == 254)
        return QStringLiteral("link-local");
    if (a == 172 && b >= 16 && b <= 31)
        return QStringLiteral("private");
    if (a == 192 && b == 0 && c == 0)
        return QStringLiteral("ietf-protocol-assignment");
    if (a == 192 && b == 0 && c == 2)
        return QStringLiteral("documentation");
    if (a == 192 && b == 88 && c == 99)
        return QStringLiteral("reserved");
    if (a == 192 && b == 168)
        return QStringLiteral("private");
    if (a == 198 && b == 51 && c == 100)
        return QStringLiteral("documentation");
    if (a == 203 && b == 0 && c == 113)
        return QStringLiteral("documentation");
    if (a == 168 && b == 63 && c == 129 && d == 16)
        return QStringLiteral("cloud-metadata");
    if (a >= 224)
        return QStringLiteral("multicast-or-reserved");
    return std::nullopt;
}

// Both ends are inclusive: zeros(b, 0, 14) looks at fifteen bytes.
bool zeros(const Bytes16& b, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

std::optional<QString> ipv6Range(const Bytes16& b)
{
    // This test and the next must precede "ipv4-compatible", whose twelve zero bytes they share.
    if (zeros(b, 0, 14) && b[15] == 0)
        return QStringLiteral("unspecified");
    if (zeros(b, 0, 14) && b[15] == 1)
        return QStringLiteral("loopback");
    // The embedded address is not looked at: a mapped public address is non-public as well.
    if (zeros(b, 0, 9) && b[10] == 0xFF && b[11] == 0xFF)
        return QStringLiteral("ipv4-mapped");
    if (zeros(b, 0, 11))
        return QStringLiteral("ipv4-compatible");
    const bool nat64Prefix = b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B;
    if (nat64Prefix && zeros(b, 4, 11)) {
        const auto embedded = ipv4Range({b[12], b[13], b[14], b[15]});
        return embedded ? std::optional<QString>(QStringLiteral("nat64:") + *embedded) : std::nullopt;
    }
    if (nat64Prefix && b[4] == 0x00 && b[5] == 0x01)
        return QStringLiteral("nat64-local");
    if (b[0] == 0x01 && b[1] == 0 && zeros(b, 2, 7))
        return QStringLiteral("discard-only");
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x00 && b[3] == 0x00)
        return QStringLiteral("teredo");
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8)
        return QStringLiteral("documentation");
    if (b[0] == 0x3F && b[1] == 0xFF && b[2] < 0x10)
        return QStringLiteral("documentation");
    if (b[0] == 0x20 && b[1] == 0x02)
        return QStringLiteral("6to4");
    if ((b[0] & 0xFE) == 0xFC)
        return QStringLiteral("unique-local");
    // The mask keeps the top two bits of the second byte: fe80 to febf match here, fec0 to feff
    // below.
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80)
        return QStringLiteral("link-local");
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0)
        return QStringLiteral("site-local");
    if (b[0] == 0xFF)
        return QStringLiteral("multicast");
    return std::nullopt;
}

} // namespace

std::optional<QString> EgressAddressCheck::nonPublicRange(const QHostAddress& address)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v = address.toIPv4Address();
        return ipv4Range({quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)});
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR raw = address.toIPv6Address();
        Bytes16 bytes;
        std::copy(std::begin(raw.c), std::end(raw.c), bytes.begin());
        return ipv6Range(bytes);
    }
    return QStringLiteral("unknown-address-family");
}

bool EgressAddressCheck::isIpLiteral(const QString& host)
{
    QString text = host.trimmed();
    if (text.isEmpty())
        return false;
    if (text.startsWith(QLatin1Char('[')) || text.contains(QLatin1Char(':')))
        return true;
    if (QHostAddress parsed; parsed.setAddress(text))
        return true;
    // Without this, the last section of "127.1." would be empty and the text would pass as a name.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // "2130706433" is one numeric label and "127.0x1" ends in one, so both match; "1.example" does
    // not.
    static const QRegularExpression numericLabel(QStringLiteral("^(?:\\d+|0[xX][0-9a-fA-F]*)$"));
    return numericLabel.match(text.section(QLatin1Char('.'), -1)).hasMatch();
}

} // namespace varnel::toolchain
