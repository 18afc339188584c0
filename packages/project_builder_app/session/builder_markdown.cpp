/*
 * Turns a parsed Markdown tree into a flat list of blocks in reading order. `Flattener` walks the
 * tree recursively: `block` chooses by tag, `list`, `item` and `quote` lead back into it, and
 * `add` appends the finished block. Indent and enclosing quotes travel down as a `Place`, while
 * the gap and the list marker wait in members until the next `add` takes them, so the order of
 * calls decides which block gets them.
 */
#include "project_builder_app/session/builder_markdown.h"

#include "ui/markdown/markdown_parser.h"

#include <functional>

namespace varnel::project_builder_app {
namespace {

using ui::MarkdownNode;
using Block = BuilderMarkdownBlock;
using M = BuilderMarkdownMetrics;

struct Place {
    double indent = 0;
    QList<BuilderMarkdownQuote> quotes;
};

bool isItemBlockTag(const QString& tag)
{
    static const QStringList tags{QStringLiteral("p"),  QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("pre"),
                                  QStringLiteral("blockquote"), QStringLiteral("h1"), QStringLiteral("h2"),
                                  QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
                                  QStringLiteral("hr"), QStringLiteral("table")};
    return tags.contains(tag);
}

// Joins a span to the one before it when all four style flags match, so "a", a line break and "b"
// in one style become a single span. Empty text never creates a span.
void appendSpan(QList<BuilderMarkdownSpan>& spans, BuilderMarkdownSpan span)
{
    if (span.text.isEmpty())
        return;
    if (!spans.isEmpty()) {
        BuilderMarkdownSpan& last = spans.last();
        if (last.bold == span.bold && last.italic == span.italic && last.strike == span.strike && last.mono == span.mono) {
            last.text += span.text;
            return;
        }
    }
    spans.append(std::move(span));
}

// `look` is taken by value, so a style set here reaches the children but not the siblings; italic
// inside bold carries both flags. A tag without a case of its own adds no style and passes its
// children through.
void inlineSpans(const MarkdownNode& node, BuilderMarkdownSpan look, QList<BuilderMarkdownSpan>& out)
{
    if (node.isText()) {
        look.text = node.text;
        return appendSpan(out, look);
    }
    if (node.tag == u"code") {
        look.mono = true;
        look.text = node.textContent();
        return appendSpan(out, look);
    }
    if (node.tag == u"br") {
        look.text = QStringLiteral("\n");
        return appendSpan(out, look);
    }
    if (node.tag == u"strong")
        look.bold = true;
    else if (node.tag == u"em")
        look.italic = true;
    else if (node.tag == u"del")
        look.strike = true;
    for (const MarkdownNode& child : node.children)
        inlineSpans(child, look, out);
}

class Flattener {
public:
    QList<Block> blocks;

    // Children laid out as a column `gap` apart: every child after the first starts `gap` below.
    void column(int count, double gap, const std::function<void(int)>& child)
    {
        for (int i = 0; i < count; ++i) {
            // Only later children set the gap, so the first block of a nested column keeps the one
            // its parent set. For a list that is the second block of a reply, the first item gets
            // 10 and the second 6.
            if (i > 0)
                pending_ = gap;
            child(i);
        }
    }

    void block(const MarkdownNode& node, const Place& place)
    {
        if (node.isText())
            return paragraph({node}, Block::Role::bodyMedium, place);
        const QString& tag = node.tag;
        if (tag == u"h1" || tag == u"h2")
            return paragraph(node.children, Block::Role::titleMedium, place);
        if (tag.size() == 2 && tag[0] == u'h' && tag[1] >= u'3' && tag[1] <= u'6')
            return paragraph(node.children, Block::Role::titleSmall, place);
        if (tag == u"ul" || tag == u"ol")
            return list(node, place);
        if (tag == u"pre") {
            Block code{.kind = Block::Kind::code, .role = Block::Role::labelMedium};
            // A trailing newline would otherwise show as an empty last line in the code box;
            // leading indentation is kept.
            code.spans.append({.text = trimmedEnd(node.textContent())});
            return add(std::move(code), place);
        }
        if (tag == u"blockquote")
            return quote(node, place);
        if (tag == u"hr")
            return add({.kind = Block::Kind::rule}, place);
        if (tag == u"table") {
            Block table{.kind = Block::Kind::table, .role = Block::Role::bodySmall};
            table.spans.append({.text = builderMarkdownTableText(node)});
            return add(std::move(table), place);
        }
        paragraph(node.children, Block::Role::bodyMedium, place);
    }

private:
    double pending_ = 0;
    QString marker_;
    int quotes_ = 0;

    static QString trimmedEnd(QString text)
    {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1].isSpace())
            --end;
        text.truncate(end);
        return text;
    }

    void add(Block block, const Place& place)
    {
        // The first block of the reply has nothing above it, so it gets no gap. Gap and marker are
        // both used up here: in an item of two paragraphs only the first shows the marker.
        block.spacingBefore = blocks.isEmpty() ? 0 : pending_;
        pending_ = 0;
        block.indent = place.indent;
        block.quotes = place.quotes;
        block.marker = std::exchange(marker_, QString());
        blocks.append(std::move(block));
    }

    void paragraph(const QList<MarkdownNode>& nodes, Block::Role role, const Place& place)
    {
        Block paragraph{.kind = Block::Kind::paragraph, .role = role};
        for (const MarkdownNode& node : nodes)
            inlineSpans(node, {}, paragraph.spans);
        add(std::move(paragraph), place);
    }

    void list(const MarkdownNode& node, const Place& place)
    {
        const bool ordered = node.tag == u"ol";
        bool ok = false;
        // A `start` that does not parse as an integer falls back to 1. With 3, the items read
        // "3.", "4." and so on.
        int first = node.attribute(QStringLiteral("start")).toInt(&ok);
        if (!ok)
            first = 1;
        QList<const MarkdownNode*> items;
        for (const MarkdownNode& child : node.children)
            if (child.tag == u"li")
                items.append(&child);
        // Each list level moves the content in by 22 + 8 = 30, which is the room its marker column
        // takes; text two lists deep sits at 60.
        const Place inner{place.indent + M::markerWidth + M::markerGap, place.quotes};
        column(int(items.size()), M::listItemGap, [&](int i) {
            marker_ = ordered ? QString::number(first + i) + u'.' : QStringLiteral("•");
            item(*items[i], inner);
            // An item whose content drew nothing still shows its marker.
            if (!marker_.isEmpty())
                add({.kind = Block::Kind::paragraph}, inner);
        });
    }

    // Splits an item into parts: a block child is one part, and a run of inline children between
    // blocks becomes one paragraph. The parts are collected first because `column` needs their
    // count.
    void item(const MarkdownNode& node, const Place& place)
    {
        QList<std::function<void()>> parts;
        QList<MarkdownNode> gathered;
        auto flush = [&] {
            if (gathered.isEmpty())
                return;
            parts.append([this, nodes = std::exchange(gathered, {}), place] { paragraph(nodes, Block::Role::bodyMedium, place); });
        };
        for (const MarkdownNode& child : node.children) {
            if (!child.isText() && isItemBlockTag(child.tag)) {
                flush();
                // The reference to `child` stays valid because the parts run before this method
                // returns, while `node` still holds its children.
                parts.append([this, &child, place] { block(child, place); });
            } else {
                gathered.append(child);
            }
        }
        flush();
        column(int(parts.size()), M::itemPartGap, [&](int i) { parts[i](); });
    }

    void quote(const MarkdownNode& node, const Place& place)
    {
        Place inner{place.indent + M::quoteRule + M::quoteRuleGap, place.quotes};
        // The rule stands at the indent outside the quote and the content moves in by 3 + 12 = 15.
        // A quote inside a quote at the left edge has its rule at 15 and its content at 30, and
        // its blocks list both quotes, outer first.
        inner.quotes.append({++quotes_, place.indent});
        column(int(node.children.size()), M::quoteGap, [&](int i) { block(node.children[i], inner); });
    }
};

// Goes down through elements that are not rows, so rows grouped in a table section are found too,
// in document order.
void tableRows(const MarkdownNode& node, QStringList& lines)
{
    for (const MarkdownNode& child : node.children) {
        if (child.isText())
            continue;
        if (child.tag == u"tr") {
            QStringList cells;
            for (const MarkdownNode& cell : child.children)
                cells.append(cell.textContent().trimmed());
            lines.append(cells.join(QStringLiteral(" | ")));
        } else {
            tableRows(child, lines);
        }
    }
}

} // namespace

QString BuilderMarkdownBlock::text() const
{
    QString out;
    for (const BuilderMarkdownSpan& span : spans)
        out += span.text;
    return out;
}

QString builderMarkdownTableText(const MarkdownNode& table)
{
    QStringList lines;
    tableRows(table, lines);
    return lines.join(u'\n');
}

QList<BuilderMarkdownBlock> builderMarkdownBlocks(const QList<MarkdownNode>& blocks)
{
    Flattener flat;
    const Place top;
    flat.column(int(blocks.size()), M::blockGap, [&](int i) { flat.block(blocks[i], top); });
    return flat.blocks;
}

QList<BuilderMarkdownBlock> builderMarkdownBlocks(const QString& text)
{
    return builderMarkdownBlocks(ui::parseMarkdown(text));
}

} // namespace varnel::project_builder_app
