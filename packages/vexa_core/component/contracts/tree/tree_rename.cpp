#include "vexa_core/component/contracts/tree/tree_rename.h"

namespace varnel::vexa_core {

qsizetype CoreTreeRenameRules::selectionEnd(const QString& label, bool isBranch)
{
    if (!isBranch) {
        const qsizetype dot = label.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            return dot;
    }
    return label.size();
}

std::optional<QString> CoreTreeRenameRules::committedLabel(const CoreTreeNode& node, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == node.value)
        return std::nullopt;
    return trimmed;
}

} // namespace varnel::vexa_core
