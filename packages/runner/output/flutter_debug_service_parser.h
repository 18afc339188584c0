#pragma once
// Finds the running app's debug-service address ("ws" on a loopback host only). The address carries
// an access code as a path segment, so anything written to logs goes through `mask`.

#include "runner/output/loopback_address.h"

namespace varnel::runner {

class FlutterDebugServiceParser {
public:
    FlutterDebugServiceParser()
        : scanner_(QRegularExpression(QStringLiteral("\\bDebug service listening on\\s+(wss?://\\S+)")), AddressKind::debugService) {}

    std::optional<QUrl> add(QStringView chunk) { return scanner_.add(chunk); }
    const QString& carryOver() const { return scanner_.carryOver(); }
    // The accepted address of one complete line already without ANSI sequences.
    std::optional<QUrl> cleanLine(QStringView text) const { return scanner_.cleanLine(text); }

    // Scheme, authority and the path with every segment but "ws" as "***"; no query or fragment.
    static QString mask(const QUrl& address);

private:
    AddressLineScanner scanner_;
};

} // namespace varnel::runner
