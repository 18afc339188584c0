/*
 * Searches attributes in order, where the first match wins, and joins a subtree's text depth
 * first, in document order.
 */
#include "ui/markdown/markdown_node.h"

namespace varnel::ui {

QString MarkdownNode::attribute(const QString& name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

QString MarkdownNode::textContent() const
{
    if (isText())
        return text;
    QString out;
    for (const MarkdownNode& child : children)
        out += child.textContent();
    return out;
}

} // namespace varnel::ui
