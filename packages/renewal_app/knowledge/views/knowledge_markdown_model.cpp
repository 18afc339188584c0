/*
 * Turns the Markdown blocks into nested variant maps, whose string keys are what QML can read, so
 * a renamed key must change on both sides. A new text or text scale rebuilds the whole list and
 * then emits one signal; nothing is patched in place. Block kinds cross over as words, but cell
 * faces and confidences as the integers of their enums, so the order of those enums matters to the
 * reader.
 */
#include "renewal_app/knowledge/views/knowledge_markdown_model.h"

#include "renewal_app/knowledge/views/knowledge_markdown_blocks.h"

#include <QVariantMap>

namespace varnel::renewal_app {
namespace {

// A style flag added to the span reaches QML only when it gets a key here.
QVariantList spansOf(const QList<KnowledgeMarkdownSpan>& spans)
{
    QVariantList out;
    for (const KnowledgeMarkdownSpan& span : spans)
        out.append(QVariantMap{{QStringLiteral("text"), span.text},
                               {QStringLiteral("bold"), span.bold},
                               {QStringLiteral("italic"), span.italic},
                               {QStringLiteral("strike"), span.strike},
                               {QStringLiteral("code"), span.code},
                               {QStringLiteral("link"), span.link}});
    return out;
}

QVariantMap tableOf(const KnowledgeTableLayout& table)
{
    QVariantList rows;
    for (const QList<KnowledgeTableCell>& row : table.body) {
        QVariantList cells;
        // A badge needs both a confidence column and a confidence other than none; the icon and
        // the confidence are filled in for the other cells too.
        for (const KnowledgeTableCell& cell : row)
            cells.append(QVariantMap{{QStringLiteral("text"), cell.text},
                                     {QStringLiteral("face"), int(cell.face)},
                                     {QStringLiteral("badge"), cell.confidenceColumn && cell.confidence != KnowledgeConfidence::none},
                                     {QStringLiteral("confidence"), int(cell.confidence)},
                                     {QStringLiteral("icon"), knowledgeConfidenceIcon(cell.confidence)},
                                     {QStringLiteral("gap"), cell.gapAfter ? KnowledgeTableLayout::cellGap : 0.0}});
        // The wrapping keeps the row as one element. Appending the bare list would choose the
        // overload that joins lists and spill the cells into one flat row.
        rows.append(QVariant(cells));
    }
    // The kit table's column rules by index.
    QVariantMap widths;
    // Map keys must be strings, so a column 2 fixed at 80 becomes "2" with {fixed: 80}. A column
    // without a fixed width gets no entry.
    for (auto it = table.fixedWidths.cbegin(); it != table.fixedWidths.cend(); ++it)
        widths.insert(QString::number(it.key()), QVariantMap{{QStringLiteral("fixed"), it.value()}});
    return {{QStringLiteral("rules"), table.rules},
            {QStringLiteral("headers"), table.headers},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("columnWidths"), widths},
            {QStringLiteral("minimumWidth"), table.minimumWidth},
            {QStringLiteral("maximumHeight"), KnowledgeTableLayout::maximumHeight}};
}

// The switch has no default, so a compiler can warn when a new kind is not handled; paragraph
// shares the final return.
const char* kindName(KnowledgeMarkdownBlock::Kind kind)
{
    switch (kind) {
    case KnowledgeMarkdownBlock::Kind::heading:
        return "heading";
    case KnowledgeMarkdownBlock::Kind::code:
        return "code";
    case KnowledgeMarkdownBlock::Kind::rule:
        return "rule";
    case KnowledgeMarkdownBlock::Kind::table:
        return "table";
    case KnowledgeMarkdownBlock::Kind::paragraph:
        break;
    }
    return "paragraph";
}

} // namespace

void KnowledgeMarkdownModel::setText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    rebuild();
}

void KnowledgeMarkdownModel::setTextScale(double textScale)
{
    // The scale goes into the table layouts, so a change of it needs new blocks even when the text
    // is the same.
    if (textScale_ == textScale)
        return;
    textScale_ = textScale;
    rebuild();
}

void KnowledgeMarkdownModel::rebuild()
{
    blocks_.clear();
    bool first = true;
    for (const KnowledgeMarkdownBlock& block : knowledgeMarkdownBlocks(text_, textScale_)) {
        // The indent adds both depths: a second-level list item inside one quote gets 2 * 24 + 1 *
        // 16 = 64. The gap stands before each block but the first, so the stack has no space at
        // its top.
        QVariantMap map{{QStringLiteral("kind"), QString::fromLatin1(kindName(block.kind))},
                        {QStringLiteral("level"), block.level},
                        {QStringLiteral("marker"), block.marker},
                        {QStringLiteral("indent"), block.listDepth * KnowledgeMarkdownBlock::listIndent
                                                           + block.quoteDepth * KnowledgeMarkdownBlock::quoteIndent},
                        {QStringLiteral("quoteDepth"), block.quoteDepth},
                        {QStringLiteral("gapBefore"), first ? 0.0 : KnowledgeMarkdownBlock::blockGap},
                        {QStringLiteral("spans"), spansOf(block.spans)},
                        {QStringLiteral("text"), block.text()}};
        // The key is absent for the other kinds, so it can be read only where the block is a
        // table.
        if (block.table)
            map.insert(QStringLiteral("table"), tableOf(*block.table));
        blocks_.append(map);
        first = false;
    }
    // Sent after the list is complete; it also announces the text or the scale, which share this
    // signal.
    emit changed();
}

} // namespace varnel::renewal_app
