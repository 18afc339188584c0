#pragma once
// One problem of a document as the language server reported it.
//
// A diagnostic may carry an opaque origin left by its producer (the language client keeps the
// server's own JSON there, to ask for quick fixes later). The origin travels with every copy and dies
// with the last one; it takes no part in equality, hashing or the text form.

#include "core/contract/diagnostic_range.h"
#include "core/contract/diagnostic_severity.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::core {

// Base of whatever a producer attaches to its diagnostics; producers recognise their own by type.
class DiagnosticOrigin {
public:
    virtual ~DiagnosticOrigin() = default;
};

struct Diagnostic {
    DiagnosticRange range;
    DiagnosticSeverity severity = DiagnosticSeverity::error;
    QString message;
    // A numeric code from the server arrives as its decimal text.
    std::optional<QString> code;
    std::shared_ptr<const DiagnosticOrigin> origin;

    bool operator==(const Diagnostic& other) const
    {
        return range == other.range && severity == other.severity && message == other.message && code == other.code;
    }
    // "Diagnostic(DiagnosticSeverity.error DiagnosticRange(1:2-1:5) E12 message)"; an absent code
    // leaves two blanks between range and message.
    QString toString() const;
};

size_t qHash(const Diagnostic& diagnostic, size_t seed = 0);
void PrintTo(const Diagnostic& diagnostic, std::ostream* out);

} // namespace varnel::core
