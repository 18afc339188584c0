#pragma once
// The rows of a Markdown table as the knowledge documents read them (rule tables, question tables):
// the "tr" elements among the children of the table's child elements (its head and body), each as
// the trimmed text of its child elements.

#include "ui/markdown/markdown_node.h"

#include <QList>
#include <QStringList>

namespace varnel::renewal_app {

QList<QStringList> markdownTableRows(const ui::MarkdownNode& table);

} // namespace varnel::renewal_app
