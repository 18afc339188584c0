#pragma once
// One code action as the program can use it: single-document text edits, or a reason why it cannot be
// applied. A disabled fix has no edits and no document version.

#include "core/contract/diagnostic_range.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::lsp {

struct LspTextEdit {
    QString newText;
    // Zero-based lines and UTF-16 offsets, end exclusive.
    core::DiagnosticRange range;

    bool operator==(const LspTextEdit&) const = default;
};

struct LspQuickFix {
    QString title;
    QList<LspTextEdit> edits;
    std::optional<QString> disabledReason;
    // The document version the edits were computed for, when the server named one.
    std::optional<qint64> documentVersion;

    bool isEnabled() const { return !disabledReason && !edits.isEmpty(); }
    bool operator==(const LspQuickFix&) const = default;
    // "LspQuickFix(title: Add ';', edits: 1, disabledReason: null, documentVersion: 3)"
    QString toString() const;
};

size_t qHash(const LspTextEdit& edit, size_t seed = 0);
size_t qHash(const LspQuickFix& fix, size_t seed = 0);
void PrintTo(const LspQuickFix& fix, std::ostream* out);

} // namespace varnel::lsp
