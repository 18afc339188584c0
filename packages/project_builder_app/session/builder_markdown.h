#pragma once
// A model reply laid out for the chat: the Markdown element tree flattened into the paragraphs one
// text document shows, each with its text role, its spans, its distance from the paragraph above,
// its leading indent, the list marker beside it and the quotes it sits in. Nothing of the reply is
// ever read as markup: links, images and inline HTML give only the text inside them.

#include "ui/markdown/markdown_node.h"

#include <QList>
#include <QString>

namespace varnel::project_builder_app {

struct BuilderMarkdownSpan {
    QString text;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    // Inline code: monospaced, on the code fill. Code blocks and tables are monospaced as a whole,
    // by their kind.
    bool mono = false;
    bool operator==(const BuilderMarkdownSpan&) const = default;
};

// A quote a paragraph sits in: quotes with the same id draw one rule at `x`.
struct BuilderMarkdownQuote {
    int id = 0;
    double x = 0;
    bool operator==(const BuilderMarkdownQuote&) const = default;
};

struct BuilderMarkdownBlock {
    enum class Kind { paragraph, code, table, rule };
    enum class Role { bodyMedium, bodySmall, titleMedium, titleSmall, labelMedium };

    Kind kind = Kind::paragraph;
    Role role = Role::bodyMedium;
    QList<BuilderMarkdownSpan> spans;
    // Logical pixels above the paragraph: the gap of the innermost column it is not the first of.
    double spacingBefore = 0;
    double indent = 0;
    // "3.", "•" or empty; drawn in the marker column that ends `markerGap` before the indent.
    QString marker;
    QList<BuilderMarkdownQuote> quotes;

    QString text() const;
    bool operator==(const BuilderMarkdownBlock&) const = default;
};

struct BuilderMarkdownMetrics {
    static constexpr double blockGap = 10;
    static constexpr double listItemGap = 6;
    static constexpr double itemPartGap = 4;
    static constexpr double quoteGap = 6;
    static constexpr double markerWidth = 22;
    static constexpr double markerGap = 8;
    static constexpr double quoteRule = 3;
    static constexpr double quoteRuleGap = 12;
    static constexpr double codePadding = 12;
    static constexpr double codeRadius = 8;
};

// The reply's paragraphs, top to bottom; none for an empty reply.
QList<BuilderMarkdownBlock> builderMarkdownBlocks(const QString& text);
// The same over an already parsed tree.
QList<BuilderMarkdownBlock> builderMarkdownBlocks(const QList<ui::MarkdownNode>& blocks);
// One line per "tr" found depth first: its cells' text content, trimmed, joined by " | ".
QString builderMarkdownTableText(const ui::MarkdownNode& table);

} // namespace varnel::project_builder_app
