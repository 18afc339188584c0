/*
 * Holds the steps of an inline rename: what is selected first, which text counts as a new label,
 * and how the editor looks.
 */
#include "vexa_core/component/contracts/tree/tree_rename.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

qsizetype CoreTreeRenameRules::selectionEnd(const QString& label, bool isBranch)
{
    if (!isBranch) {
        const qsizetype dot = label.lastIndexOf(QLatin1Char('.'));
        // Above 0 rules out both no dot (-1) and a leading one (0); "archive.tar.gz" has its last
        // dot at 11, so "archive.tar" is selected.
        if (dot > 0)
            return dot;
    }
    return label.size();
}

std::optional<QString> CoreTreeRenameRules::committedLabel(const CoreTreeNode& node, const QString& text)
{
    const QString trimmed = text.trimmed();
    // No value means there is nothing to rename, so an unchanged label causes no work.
    if (trimmed.isEmpty() || trimmed == node.value)
        return std::nullopt;
    return trimmed;
}

CoreTextFieldStyle CoreTreeRenameRules::fieldStyle(const CoreTextStyle& textStyle)
{
    return CoreTextFieldStyle{
            .borderRadius = style_rows::radius(6),
            .minHeight = 24,
            .padding = CoreEdgeInsets(4, 0, 4, 0),
            .textStyle = textStyle.copyWith({.color = style_rows::token(CoreColorTokens::onSurface)}),
    };
}

} // namespace varnel::vexa_core
