#pragma once
// Where a problem lies: zero-based lines and UTF-16 offsets within the line, as the language-server
// protocol sends them, end exclusive. It holds what the producer gives and checks nothing.

#include <QString>
#include <QtGlobal>
#include <iosfwd>

namespace varnel::core {

struct DiagnosticRange {
    qint64 startLine = 0;
    qint64 startCharacter = 0;
    qint64 endLine = 0;
    qint64 endCharacter = 0;

    bool operator==(const DiagnosticRange&) const = default;
    // "DiagnosticRange(3:4-3:9)"
    QString toString() const;
};

size_t qHash(const DiagnosticRange& range, size_t seed = 0);
void PrintTo(const DiagnosticRange& range, std::ostream* out);

} // namespace varnel::core
