/*
 * Gives quick fixes and their edits a printable form, for GoogleTest too, and hashes that fit
 * their equality.
 */
#include "lsp/client/lsp_quick_fix.h"

#include <QHash>
#include <ostream>

namespace varnel::lsp {

QString LspQuickFix::toString() const
{
    // One call fills all places in a single pass, so a title containing "%2" is left as it is.
    return QStringLiteral("LspQuickFix(title: %1, edits: %2, disabledReason: %3, documentVersion: %4)")
        .arg(title, QString::number(edits.size()), disabledReason.value_or(QStringLiteral("null")),
             documentVersion ? QString::number(*documentVersion) : QStringLiteral("null"));
}

size_t qHash(const LspTextEdit& edit, size_t seed) { return qHashMulti(seed, edit.newText, edit.range); }

size_t qHash(const LspQuickFix& fix, size_t seed)
{
    // An absent reason hashes like an empty one and an absent version like -1; such fixes may
    // collide but still compare unequal.
    return qHashMulti(seed, fix.title, fix.edits, fix.disabledReason.value_or(QString()), fix.documentVersion.value_or(-1));
}

void PrintTo(const LspQuickFix& fix, std::ostream* out) { *out << fix.toString().toStdString(); }

} // namespace varnel::lsp
