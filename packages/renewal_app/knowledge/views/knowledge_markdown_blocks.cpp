/*
 * Flattens the parsed Markdown tree into a list of blocks in document order. The flattener's
 * block() chooses by tag and recurses through quotes and lists, carrying the nesting as two depth
 * numbers; item() cuts a list item into paragraphs and nested blocks. Inline content goes through
 * inlineSpans(), which turns nested styles into flat runs, and addSpan(), which joins neighbours
 * of the same look.
 */
#include "renewal_app/knowledge/views/knowledge_markdown_blocks.h"

#include "ui/markdown/markdown_parser.h"

#include <utility>

namespace varnel::renewal_app {
namespace {

using ui::MarkdownNode;
using Kind = KnowledgeMarkdownBlock::Kind;

// Tests against the block tags, so an unknown element counts as inline and stays in the running
// text of its list item.
bool isInline(const MarkdownNode& node)
{
    static const QStringList blocks{QStringLiteral("p"),  QStringLiteral("ul"),    QStringLiteral("ol"),  QStringLiteral("li"),
                                    QStringLiteral("pre"), QStringLiteral("table"), QStringLiteral("hr"),  QStringLiteral("blockquote"),
                                    QStringLiteral("h1"), QStringLiteral("h2"),    QStringLiteral("h3"),  QStringLiteral("h4"),
                                    QStringLiteral("h5"), QStringLiteral("h6")};
    return node.isText() || !blocks.contains(node.tag);
}

// Empty text adds nothing, and a run with the look of the last one is joined to it: plain "one"
// and plain " two" become one span, while a bold word between them makes three.
void addSpan(QList<KnowledgeMarkdownSpan>& spans, KnowledgeMarkdownSpan span)
{
    if (span.text.isEmpty())
        return;
    if (!spans.isEmpty()) {
        KnowledgeMarkdownSpan& last = spans.last();
        // The copies lose their text so that the defaulted comparison sees only the style flags; a
        // flag added to the span later is compared without a change here.
        const auto sameLook = [](KnowledgeMarkdownSpan a, KnowledgeMarkdownSpan b) {
            a.text.clear();
            b.text.clear();
            return a == b;
        };
        if (sameLook(last, span)) {
            last.text += span.text;
            return;
        }
    }
    spans.append(std::move(span));
}

// The look is passed by value, so a child starts with its parent's style and cannot alter its
// siblings'. Strong text inside emphasis comes out both bold and italic, and the text after it is
// italic again.
void inlineSpans(const MarkdownNode& node, KnowledgeMarkdownSpan look, QList<KnowledgeMarkdownSpan>& spans)
{
    if (node.isText()) {
        look.text = node.text;
        // A soft line break reads as a space, as in running text.
        look.text.replace(u'\n', u' ');
        return addSpan(spans, look);
    }
    const QString& tag = node.tag;
    // A hard break becomes a line separator character inside the same paragraph, so it starts no
    // new block. It keeps the surrounding look and can join the runs beside it.
    if (tag == QStringLiteral("br")) {
        look.text = QString(QChar::LineSeparator);
        return addSpan(spans, look);
    }
    if (tag == QStringLiteral("img")) {
        const QString alternative = node.textContent();
        look.text = alternative.isEmpty() ? node.attribute(QStringLiteral("src")) : alternative;
        return addSpan(spans, look);
    }
    // Inline HTML is shown as written, as text; a task item's box shows nothing of itself.
    if (tag == QStringLiteral("html")) {
        look.text = node.attribute(QStringLiteral("raw"));
        return addSpan(spans, look);
    }
    if (tag == QStringLiteral("input"))
        return;
    // The content is taken as flat text without descending, while the styles around it stay: code
    // inside strong text is both code and bold.
    if (tag == QStringLiteral("code")) {
        look.code = true;
        look.text = node.textContent();
        return addSpan(spans, look);
    }
    if (tag == QStringLiteral("em"))
        look.italic = true;
    else if (tag == QStringLiteral("strong"))
        look.bold = true;
    else if (tag == QStringLiteral("del"))
        look.strike = true;
    else if (tag == QStringLiteral("a"))
        look.link = true;
    for (const MarkdownNode& child : node.children)
        inlineSpans(child, look, spans);
}

struct Flattener {
    double textScale = 1;
    QList<KnowledgeMarkdownBlock> blocks;

    // A paragraph that yields no spans is left out unless it has a marker, so an empty list item
    // still shows its bullet.
    void paragraph(const QList<MarkdownNode>& nodes, Kind kind, int level, QString marker, int listDepth, int quoteDepth)
    {
        KnowledgeMarkdownBlock block{.kind = kind, .level = level, .spans = {}, .marker = std::move(marker), .listDepth = listDepth,
                                     .quoteDepth = quoteDepth, .table = std::nullopt};
        for (const MarkdownNode& node : nodes)
            inlineSpans(node, {}, block.spans);
        // Leading and trailing breaks of a paragraph are no text of it.
        if (!block.spans.isEmpty() || !block.marker.isEmpty())
            blocks.append(block);
    }

    // The marker belongs to the item's first paragraph: std::exchange hands it over and leaves it
    // empty, so an item "3." with two paragraphs gives one block marked "3." and one unmarked.
    void item(const MarkdownNode& li, const QString& listMarker, int listDepth, int quoteDepth)
    {
        QString marker = listMarker;
        // A task box among the direct children replaces the bullet or number. The test is for
        // null, so a checked attribute that is present but empty still counts as checked.
        for (const MarkdownNode& child : li.children)
            if (child.tag == QStringLiteral("input"))
                marker = child.attribute(QStringLiteral("checked")).isNull() ? QStringLiteral("☐") : QStringLiteral("☑");
        // Gathers neighbouring inline children into one paragraph. It is flushed before a block
        // child, to keep the document's order, and once more at the end: text followed by a nested
        // list gives the text's paragraph first, then the list's items.
        QList<MarkdownNode> run;
        const auto flush = [&] {
            if (run.isEmpty())
                return;
            paragraph(run, Kind::paragraph, 0, std::exchange(marker, {}), listDepth, quoteDepth);
            run.clear();
        };
        for (const MarkdownNode& child : li.children) {
            if (isInline(child)) {
                run.append(child);
                continue;
            }
            flush();
            if (child.tag == QStringLiteral("p"))
                paragraph(child.children, Kind::paragraph, 0, std::exchange(marker, {}), listDepth, quoteDepth);
            else
                block(child, listDepth, quoteDepth);
        }
        flush();
    }

    void block(const MarkdownNode& node, int listDepth, int quoteDepth)
    {
        const QString& tag = node.tag;
        if (node.isText()) {
            // The raw text of an HTML block, shown as it stands.
            KnowledgeMarkdownBlock raw{.kind = Kind::paragraph, .level = 0, .spans = {}, .marker = {}, .listDepth = listDepth,
                                       .quoteDepth = quoteDepth, .table = std::nullopt};
            addSpan(raw.spans, {.text = node.text.trimmed()});
            if (!raw.spans.isEmpty())
                blocks.append(raw);
            return;
        }
        if (tag == QStringLiteral("p"))
            return paragraph(node.children, Kind::paragraph, 0, {}, listDepth, quoteDepth);
        // "hr" also has two characters and starts with h, but its second is no digit, so it passes
        // on to its own branch.
        if (tag.size() == 2 && tag.startsWith(u'h') && tag[1].isDigit())
            return paragraph(node.children, Kind::heading, tag[1].digitValue(), {}, listDepth, quoteDepth);
        if (tag == QStringLiteral("pre")) {
            QString code = node.textContent();
            // Only one closing newline is taken off, so further blank lines at the end of the code
            // are kept.
            if (code.endsWith(u'\n'))
                code.chop(1);
            blocks.append({.kind = Kind::code, .level = 0, .spans = {{.text = code, .code = true}}, .marker = {},
                           .listDepth = listDepth, .quoteDepth = quoteDepth, .table = std::nullopt});
            return;
        }
        if (tag == QStringLiteral("hr")) {
            blocks.append({.kind = Kind::rule, .level = 0, .spans = {}, .marker = {}, .listDepth = listDepth, .quoteDepth = quoteDepth,
                           .table = std::nullopt});
            return;
        }
        if (tag == QStringLiteral("table")) {
            blocks.append({.kind = Kind::table, .level = 0, .spans = {}, .marker = {}, .listDepth = listDepth, .quoteDepth = quoteDepth,
                           .table = knowledgeTableLayout(node, textScale)});
            return;
        }
        if (tag == QStringLiteral("blockquote")) {
            // A quote adds no block of its own; it only raises the quote depth of what it holds.
            for (const MarkdownNode& child : node.children)
                block(child, listDepth, quoteDepth + 1);
            return;
        }
        if (tag == QStringLiteral("ul") || tag == QStringLiteral("ol")) {
            // With a start of 3 the items are marked "3.", "4." and so on; children that are no
            // list items use up no number.
            int number = tag == QStringLiteral("ol") ? node.attribute(QStringLiteral("start")).toInt() : 0;
            for (const MarkdownNode& child : node.children) {
                if (child.tag != QStringLiteral("li"))
                    continue;
                // Items of an outermost list have depth 1, so they are already indented by one
                // step.
                item(child, tag == QStringLiteral("ol") ? QStringLiteral("%1.").arg(number++) : QStringLiteral("•"), listDepth + 1, quoteDepth);
            }
            return;
        }
        // Anything else runs as a paragraph of its inline content.
        paragraph({node}, Kind::paragraph, 0, {}, listDepth, quoteDepth);
    }
};

} // namespace

// Joins the runs without their styles. The marker is not part of it, and a table gives an empty
// string because its content is in the layout.
QString KnowledgeMarkdownBlock::text() const
{
    QString out;
    for (const KnowledgeMarkdownSpan& span : spans)
        out += span.text;
    return out;
}

// The scale reaches only the table layouts; the other blocks come out the same at any scale.
QList<KnowledgeMarkdownBlock> knowledgeMarkdownBlocks(const QString& text, double textScale)
{
    Flattener flattener{.textScale = textScale, .blocks = {}};
    for (const MarkdownNode& node : ui::parseMarkdown(text))
        flattener.block(node, 0, 0);
    return flattener.blocks;
}

} // namespace varnel::renewal_app
