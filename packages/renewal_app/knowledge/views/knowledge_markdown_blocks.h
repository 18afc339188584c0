#pragma once
// A knowledge document's Markdown as the blocks the knowledge Markdown view stacks: paragraphs and
// headings as runs of styled text, code blocks, rules and tables. Everything is built from the
// element tree as text: no part of the document is ever read as markup by the toolkit, links are
// only coloured, and an image is its alternative text (or its address), never loaded.

#include "renewal_app/knowledge/views/knowledge_table_layout.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::renewal_app {

struct KnowledgeMarkdownSpan {
    QString text;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool code = false;
    bool link = false;
    bool operator==(const KnowledgeMarkdownSpan&) const = default;
};

struct KnowledgeMarkdownBlock {
    enum class Kind { paragraph, heading, code, rule, table };
    static constexpr double blockGap = 16;
    static constexpr double listIndent = 24;
    static constexpr double quoteIndent = 16;

    Kind kind = Kind::paragraph;
    // 1 to 6 for a heading.
    int level = 0;
    QList<KnowledgeMarkdownSpan> spans;
    // "•", "3.", "☐", "☑" before a list item's first paragraph; empty otherwise.
    QString marker;
    int listDepth = 0;
    int quoteDepth = 0;
    std::optional<KnowledgeTableLayout> table;

    QString text() const;
    bool operator==(const KnowledgeMarkdownBlock&) const = default;
};

QList<KnowledgeMarkdownBlock> knowledgeMarkdownBlocks(const QString& text, double textScale);

} // namespace varnel::renewal_app
