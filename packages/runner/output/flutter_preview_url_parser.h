#pragma once
// Finds the address a run tool serves the previewed app at: Flutter's web server line by default,
// Jaspr's "Serving at" line with `jasprPattern`.

#include "runner/output/loopback_address.h"

namespace varnel::runner {

class FlutterPreviewUrlParser {
public:
    static QString defaultPattern() { return QStringLiteral("\\bis being served at\\s+(https?://\\S+)"); }
    static QString jasprPattern() { return QStringLiteral("\\bServing at\\s+(https?://\\S+)"); }

    explicit FlutterPreviewUrlParser(const QString& pattern = defaultPattern())
        : scanner_(QRegularExpression(pattern), AddressKind::page) {}

    // The last accepted page address among the chunk's complete lines.
    std::optional<QUrl> add(QStringView chunk) { return scanner_.add(chunk); }
    const QString& carryOver() const { return scanner_.carryOver(); }
    // The accepted address of one complete line already without ANSI sequences.
    std::optional<QUrl> cleanLine(QStringView text) const { return scanner_.cleanLine(text); }

private:
    AddressLineScanner scanner_;
};

} // namespace varnel::runner
