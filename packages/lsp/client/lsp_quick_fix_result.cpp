/*
 * Renders a quick-fix result as one line of text that gives the number of fixes, not their
 * contents, and `null` for an absent message.
 */
#include "lsp/client/lsp_quick_fix_result.h"

#include <ostream>

namespace varnel::lsp {

QString LspQuickFixResult::toString() const
{
    return QStringLiteral("LspQuickFixResult(status: %1, fixes: %2, message: %3)")
        .arg(lsp::toString(status), QString::number(fixes.size()), message.value_or(QStringLiteral("null")));
}

void PrintTo(const LspQuickFixResult& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::lsp
