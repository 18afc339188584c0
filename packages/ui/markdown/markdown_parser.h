#pragma once
// Markdown text to the element tree (markdown_node.h), with the GitHub extensions: tables,
// strikethrough, task lists and bare links. Inline HTML is kept as an element of tag "html" without
// children (its source in the attribute "raw"), so a view that shows children only shows nothing of
// it; an HTML block becomes a text node of its raw text, which a view shows as plain text.

#include "ui/markdown/markdown_node.h"

#include <QList>
#include <QString>

namespace varnel::ui {

// The document's blocks. A list item of a task list starts with an "input" element (attribute
// "type" "checkbox", "checked" when ticked); an ordered list has the attribute "start"; a fenced
// or indented code block is "pre" holding one "code"; soft line breaks stay line feeds.
QList<MarkdownNode> parseMarkdown(const QString& text);

// The inline nodes of a piece of text read as running text: no line of it starts a block, so
// "# a" stays the text "# a" and "1. a" is no list.
QList<MarkdownNode> parseInline(const QString& text);

} // namespace varnel::ui
