#pragma once
// The rules of renaming a tree node inline: what the editor selects at first, and which edits rename.

#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/tree/core_tree_node.h"
#include "vexa_core/typography/core_text_style.h"

#include <optional>

namespace varnel::vexa_core {

class CoreTreeRenameRules {
public:
    // The end of the initial selection (from 0): a leaf's name without its last extension, so
    // "notes.md" selects "notes" while ".env" and "Makefile" select everything; a branch's whole label.
    static qsizetype selectionEnd(const QString& label, bool isBranch);
    // The trimmed text, or none when it is blank or the node's current label.
    static std::optional<QString> committedLabel(const CoreTreeNode& node, const QString& text);
    // The inline editor's field: compact, with the row's text style in "on-surface" so it keeps the
    // label's size and weight.
    static CoreTextFieldStyle fieldStyle(const CoreTextStyle& textStyle);
};

} // namespace varnel::vexa_core
