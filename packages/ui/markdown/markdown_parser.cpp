/*
 * Runs md4c over UTF-8 text and turns its enter, leave and text callbacks into a tree of nodes. A
 * builder keeps the open elements as a stack: entering pushes a node, leaving moves it into its
 * parent, and text goes into the innermost one. Block parsing passes the text on as it is. Inline
 * parsing first puts guard bytes before each line, tells the builder their offsets so that they
 * stay out of the tree, and unwraps the resulting blocks.
 */
#include "ui/markdown/markdown_parser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <md4c.h>

namespace varnel::ui {
namespace {

// md4c reports entities as written ("&amp;", "&#x41;"); the few a reply plausibly holds are
// decoded, any other stays as written.
QString decodeEntity(const QString& entity)
{
    static const QList<std::pair<QString, QString>> named{
            {QStringLiteral("&amp;"), QStringLiteral("&")},   {QStringLiteral("&lt;"), QStringLiteral("<")},
            {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&quot;"), QStringLiteral("\"")},
            {QStringLiteral("&apos;"), QStringLiteral("'")},  {QStringLiteral("&nbsp;"), QString(QChar(0xA0))},
            {QStringLiteral("&copy;"), QString(QChar(0xA9))}, {QStringLiteral("&middot;"), QString(QChar(0xB7))}};
    // Compared with case, so "&AMP;" stays as written.
    for (const auto& [name, value] : named)
        if (entity == name)
            return value;
    if (entity.startsWith(QStringLiteral("&#")) && entity.endsWith(u';')) {
        const bool hex = entity.size() > 3 && (entity[2] == u'x' || entity[2] == u'X');
        bool ok = false;
        // Cuts off "&#" or "&#x" and the semicolon: "&#x41;" has size 6, so mid(3, 2) is "41",
        // read as hex 65, "A"; "&#65;" has size 5, so mid(2, 2) is "65".
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates, values past 0x10FFFF and digits that fail to parse or overflow all end
        // as the replacement character.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return QString(QChar::ReplacementCharacter);
    }
    return entity;
}

// An attribute comes in pieces, each with a type, and the offsets end with the attribute's size.
// "a&amp;b" has offsets 0, 1, 6, 7: the middle piece is an entity, and the result is "a&b". Null
// offsets give an empty text.
QString attributeText(const MD_ATTRIBUTE& attribute)
{
    QString out;
    for (int i = 0; attribute.substr_offsets && attribute.substr_offsets[i] < attribute.size; ++i) {
        const MD_OFFSET begin = attribute.substr_offsets[i];
        const MD_OFFSET end = attribute.substr_offsets[i + 1];
        const QString chunk = QString::fromUtf8(attribute.text + begin, int(end - begin));
        out += attribute.substr_types[i] == MD_TEXT_ENTITY ? decodeEntity(chunk) : chunk;
    }
    return out;
}

// Invariant: `open` is never empty, its first node is the root and its last the innermost open
// element. Each enter that pushes must be matched by as many removals on leaving, or later nodes
// land in the wrong parent.
struct Builder {
    // The open elements, the document's root first.
    QList<MarkdownNode> open{MarkdownNode::element(QStringLiteral("#document"))};
    // Tells text() whether HTML belongs to a block, and is kept as text, or is an inline tag.
    bool inHtmlBlock = false;
    // The source, and the offsets in it of bytes the parse added and the tree must not show.
    QByteArrayView source;
    // Start offsets in ascending order; visible() relies on that order.
    QList<qsizetype> hidden;
    // Shared by all entries of `hidden`, in bytes.
    qsizetype hiddenLength = 0;

    void push(MarkdownNode node) { open.append(std::move(node)); }
    // A node joins its parent only when it closes, with its children complete. Needs an open
    // element above the root.
    void pop()
    {
        MarkdownNode done = open.takeLast();
        open.last().children.append(std::move(done));
    }
    void addText(const QString& text)
    {
        // A chunk made only of bytes the parse added leaves nothing behind.
        if (text.isEmpty())
            return;
        QList<MarkdownNode>& children = open.last().children;
        // md4c splits text at entities and line breaks; joining neighbours makes "a &amp; b",
        // which arrives in three chunks, one text node.
        if (!children.isEmpty() && children.last().isText())
            children.last().text += text;
        else
            children.append(MarkdownNode::textNode(text));
    }

    void enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        switch (type) {
        // The root is already on the stack, so the document neither pushes here nor pops in
        // leaveBlock.
        case MD_BLOCK_DOC:
            return;
        case MD_BLOCK_QUOTE:
            return push(MarkdownNode::element(QStringLiteral("blockquote")));
        case MD_BLOCK_UL:
            return push(MarkdownNode::element(QStringLiteral("ul")));
        case MD_BLOCK_OL: {
            MarkdownNode list = MarkdownNode::element(QStringLiteral("ol"));
            list.attributes.append({QStringLiteral("start"), QString::number(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start)});
            return push(std::move(list));
        }
        case MD_BLOCK_LI: {
            push(MarkdownNode::element(QStringLiteral("li")));
            const auto* item = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
            // The checkbox goes in as the item's first child and is not pushed, as md4c reports no
            // end for it. An unticked box has no "checked" attribute.
            if (item->is_task) {
                MarkdownNode box = MarkdownNode::element(QStringLiteral("input"));
                box.attributes.append({QStringLiteral("type"), QStringLiteral("checkbox")});
                if (item->task_mark == 'x' || item->task_mark == 'X')
                    box.attributes.append({QStringLiteral("checked"), QStringLiteral("true")});
                open.last().children.append(std::move(box));
            }
            return;
        }
        case MD_BLOCK_HR:
            return push(MarkdownNode::element(QStringLiteral("hr")));
        case MD_BLOCK_H:
            return push(MarkdownNode::element(QStringLiteral("h") + QString::number(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level)));
        // Opens two elements, so leaveBlock pops twice for this type.
        case MD_BLOCK_CODE:
            push(MarkdownNode::element(QStringLiteral("pre")));
            return push(MarkdownNode::element(QStringLiteral("code")));
        case MD_BLOCK_HTML:
            inHtmlBlock = true;
            // A temporary element that collects the block's chunks; leaveBlock replaces it with
            // plain text, so the tag "#html" does not reach the tree.
            return push(MarkdownNode::element(QStringLiteral("#html")));
        case MD_BLOCK_P:
            return push(MarkdownNode::element(QStringLiteral("p")));
        case MD_BLOCK_TABLE:
            return push(MarkdownNode::element(QStringLiteral("table")));
        case MD_BLOCK_THEAD:
            return push(MarkdownNode::element(QStringLiteral("thead")));
        case MD_BLOCK_TBODY:
            return push(MarkdownNode::element(QStringLiteral("tbody")));
        case MD_BLOCK_TR:
            return push(MarkdownNode::element(QStringLiteral("tr")));
        case MD_BLOCK_TH:
            return push(MarkdownNode::element(QStringLiteral("th")));
        case MD_BLOCK_TD:
            return push(MarkdownNode::element(QStringLiteral("td")));
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_DOC:
            return;
        case MD_BLOCK_CODE:
            pop();
            return pop();
        case MD_BLOCK_HTML: {
            // The raw text of the block, as one text node in the block's place.
            inHtmlBlock = false;
            MarkdownNode html = open.takeLast();
            open.last().children.append(MarkdownNode::textNode(html.textContent()));
            return;
        }
        default:
            return pop();
        }
    }

    void enterSpan(MD_SPANTYPE type, void* detail)
    {
        switch (type) {
        case MD_SPAN_EM:
            return push(MarkdownNode::element(QStringLiteral("em")));
        case MD_SPAN_STRONG:
            return push(MarkdownNode::element(QStringLiteral("strong")));
        case MD_SPAN_A: {
            MarkdownNode link = MarkdownNode::element(QStringLiteral("a"));
            link.attributes.append({QStringLiteral("href"), attributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href)});
            return push(std::move(link));
        }
        // The alternative text arrives through the text callback and becomes the image's children.
        case MD_SPAN_IMG: {
            MarkdownNode image = MarkdownNode::element(QStringLiteral("img"));
            image.attributes.append({QStringLiteral("src"), attributeText(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->src)});
            return push(std::move(image));
        }
        case MD_SPAN_CODE:
            return push(MarkdownNode::element(QStringLiteral("code")));
        case MD_SPAN_DEL:
            return push(MarkdownNode::element(QStringLiteral("del")));
        case MD_SPAN_U:
            return push(MarkdownNode::element(QStringLiteral("u")));
        // Even an unlisted span must push something, because leave_span pops for each span.
        default:
            return push(MarkdownNode::element(QStringLiteral("span")));
        }
    }

    // The chunk without the added bytes it holds; md4c hands out pointers into the source for text
    // taken from it, so added bytes are found by their offset.
    QString visible(const MD_CHAR* data, MD_SIZE size) const
    {
        // With nothing hidden, or for text that md4c supplies from outside the source, there are
        // no offsets to check and the chunk is decoded whole.
        if (hidden.isEmpty() || data < source.data() || data + size > source.data() + source.size())
            return QString::fromUtf8(data, int(size));
        const qsizetype begin = data - source.data();
        const qsizetype end = begin + qsizetype(size);
        QByteArray kept;
        qsizetype at = begin;
        // Copies the stretches between hidden runs. For lines "ab" and "cd" with a two-byte guard
        // the runs start at 0 and 5; a chunk over bytes 0 to 9 drops 0 to 2, keeps "ab" and the
        // line break, drops 5 to 7 and keeps "cd".
        for (const qsizetype offset : hidden) {
            if (offset + hiddenLength <= at || offset >= end)
                continue;
            // The maximum covers a chunk that starts inside a hidden run, where offset - at is
            // negative.
            kept.append(source.sliced(at, std::max<qsizetype>(0, offset - at)));
            // Capped at the chunk's end, so the last slice cannot get a negative length when a run
            // reaches past it.
            at = std::min(end, offset + hiddenLength);
        }
        kept.append(source.sliced(at, end - at));
        return QString::fromUtf8(kept);
    }

    void text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size)
    {
        const QString chunk = visible(data, size);
        switch (type) {
        case MD_TEXT_NULLCHAR:
            return addText(QString(QChar::ReplacementCharacter));
        case MD_TEXT_BR:
            // A break has no content and gets no leave callback, so it is added as a finished
            // child.
            return open.last().children.append(MarkdownNode::element(QStringLiteral("br")));
        case MD_TEXT_SOFTBR:
            return addText(QStringLiteral("\n"));
        case MD_TEXT_ENTITY:
            return addText(decodeEntity(chunk));
        case MD_TEXT_HTML:
            if (inHtmlBlock)
                return addText(chunk);
        {
            // An inline tag: an element with nothing inside, so nothing of it shows; its source is
            // kept in "raw" for a view that shows the document's text as written.
            MarkdownNode html = MarkdownNode::element(QStringLiteral("html"));
            html.attributes.append({QStringLiteral("raw"), chunk});
            return open.last().children.append(std::move(html));
        }
        default:
            return addText(chunk);
        }
    }
};

// The caller supplies the builder so that it can set the hidden offsets beforehand; `text` is the
// unchanged input, used when the parse fails.
QList<MarkdownNode> parseUtf8(const QByteArray& utf8, Builder& builder, const QString& text)
{
    MD_PARSER parser{};
    parser.abi_version = 0;
    // The GitHub dialect adds tables, strikethrough, task lists and bare links to the standard
    // syntax.
    parser.flags = MD_DIALECT_GITHUB;
    // md4c takes plain function pointers, so the lambdas capture nothing and reach the builder
    // through `user`. Returning 0 lets the parse go on; any other value would stop it.
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* user) {
        static_cast<Builder*>(user)->enterBlock(type, detail);
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* user) {
        static_cast<Builder*>(user)->leaveBlock(type);
        return 0;
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* user) {
        static_cast<Builder*>(user)->enterSpan(type, detail);
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE, void*, void* user) {
        static_cast<Builder*>(user)->pop();
        return 0;
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size, void* user) {
        static_cast<Builder*>(user)->text(type, data, size);
        return 0;
    };
    // The callbacks never stop the parse, so a non-zero result is md4c's own failure. The
    // half-built tree is then dropped and the whole input shown as one text node, without guard
    // bytes.
    if (md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder) != 0)
        return {MarkdownNode::textNode(text)};
    // After a full parse only the root is still open, and its children are the top-level blocks.
    return builder.open.first().children;
}

} // namespace

QList<MarkdownNode> parseMarkdown(const QString& text)
{
    Builder builder;
    return parseUtf8(text.toUtf8(), builder, text);
}

QList<MarkdownNode> parseInline(const QString& text)
{
    // md4c has no inline-only entry, so every line is opened with a no-break space: it is no
    // indentation and no block marker, so no line can start a heading, list, quote, fence, rule,
    // HTML block or link definition, and being white space it leaves the emphasis rules at the line's
    // start as they were. The added bytes are then left out of the text.
    static const QByteArray guard = QString(QChar(0xA0)).toUtf8();
    Builder builder;
    QByteArray utf8;
    const QList<QByteArray> lines = text.toUtf8().split('\n');
    // Empty lines get the guard too. A blank line holds only spaces and tabs, so a guarded one no
    // longer ends the paragraph, and "a", an empty line and "b" stay together.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (i > 0)
            utf8.append('\n');
        // Taken before the guard is appended, so it is the offset of the guard's first byte; going
        // line by line keeps the list ascending.
        builder.hidden.append(utf8.size());
        utf8.append(guard).append(line);
    }
    // A view of the very buffer md4c parses, because visible() compares pointers. `utf8` must not
    // change from here on.
    builder.source = utf8;
    builder.hiddenLength = guard.size();
    QList<MarkdownNode> inline_;
    // Drops the paragraph around the inline nodes. A block that is itself text, as after a failed
    // parse, is kept whole since it has no children to take.
    for (const MarkdownNode& block : parseUtf8(utf8, builder, text))
        inline_.append(block.isText() ? QList<MarkdownNode>{block} : block.children);
    return inline_;
}

} // namespace varnel::ui
