#pragma once
// Where one proxied request wants to go, read from its request line: a CONNECT authority (a tunnel)
// or the host and port of an absolute-form URI (port 80 when none is written, whatever the scheme).

#include "toolchain/proxy/request_head.h"

#include <QString>
#include <optional>

namespace varnel::toolchain {

struct ProxyTarget {
    // As written in the request line.
    QString host;
    int port = 0;
    bool tunnel = false;

    // None for a line the proxy cannot route (too few parts, origin form, bad authority or port).
    static std::optional<ProxyTarget> parse(const QString& firstLine);
    // A host normalised like the allow list's entries, in its ASCII form: an internationalised name
    // becomes its "xn--" form, so both spellings of one name compare equal and no other does. Empty
    // for a name that has no ASCII form.
    static QString asciiHost(const QString& host);

    bool operator==(const ProxyTarget&) const = default;
};

// The head sent upstream for a plain request to `target`: the request line in origin form, the
// client's hop-by-hop connection lines dropped, "Host" naming the target (a proxy must not let the
// client's own Host line pick another virtual host behind an allowed name), "Connection: close" last.
QByteArray rewritePlainRequestHead(const RequestHead& head, const ProxyTarget& target);

} // namespace varnel::toolchain
