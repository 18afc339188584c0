/*
 * Writes the flattened reply into a text document and paints the shapes behind it.
 * `writeBuilderMarkdown` gives each laid-out block one text block and stores its kind and quotes
 * as custom format properties; `paint` reads these back and takes positions from the document's
 * own layout. The setters for markdown, look and target each end in `rewrite`, which does nothing
 * until a target document and a look are both present, so the three may be set in any order.
 */
#include "project_builder_app/session/builder_markdown_document.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/display/divider_style.h"
#include "vexa_kit/text/text_extension.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariant>

namespace varnel::project_builder_app {
namespace {

using M = BuilderMarkdownMetrics;
using vexa_kit::TextExtension;

// The paragraph's own values, kept on its text block for painting.
enum BlockProperty { kindProperty = QTextFormat::UserProperty + 1, quotesProperty, markerProperty };

vexa_kit::AmbientStyle textOf(const vexa_kit::ThemeData& theme, TextExtension role, TextExtension colour)
{
    return vexa_kit::resolveWrappedText(theme, {}, {role, colour});
}

QFont fontOf(const vexa_kit::ThemeData& theme, TextExtension role)
{
    return textOf(theme, role, TextExtension::onSurface).textFont.value_or(QFont());
}

// Builds on the block's font, so a span keeps its role's size, and its weight unless it is bold.
// Italic and strikeout are set either way and override the base font. The background here is only
// for inline code; a whole code block gets its box in `paint`.
QTextCharFormat charFormat(const BuilderMarkdownLook& look, const QFont& base, const BuilderMarkdownSpan& span)
{
    QTextCharFormat format;
    QFont font = base;
    if (span.mono)
        font.setFamilies({look.monoFamily});
    if (span.bold)
        font.setWeight(QFont::DemiBold);
    font.setItalic(span.italic);
    font.setStrikeOut(span.strike);
    format.setFont(font);
    format.setForeground(look.text);
    if (span.mono)
        format.setBackground(look.codeFill);
    return format;
}

// The layout's own rectangle is relative to the block's position, so it is shifted to document
// coordinates, the ones `paint` draws in. A block with no laid-out lines gives a null rectangle.
QRectF linesRect(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {};
    return layout->boundingRect().translated(layout->position());
}

} // namespace

const QFont& BuilderMarkdownLook::font(BuilderMarkdownBlock::Role role) const
{
    switch (role) {
    case BuilderMarkdownBlock::Role::bodySmall:
        return bodySmall;
    case BuilderMarkdownBlock::Role::titleMedium:
        return titleMedium;
    case BuilderMarkdownBlock::Role::titleSmall:
        return titleSmall;
    case BuilderMarkdownBlock::Role::labelMedium:
        return labelMedium;
    case BuilderMarkdownBlock::Role::bodyMedium:
        break;
    }
    return bodyMedium;
}

BuilderMarkdownLook resolveBuilderMarkdown(const vexa_kit::ThemeData& theme)
{
    BuilderMarkdownLook look;
    look.bodyMedium = fontOf(theme, TextExtension::bodyMedium);
    look.bodySmall = fontOf(theme, TextExtension::bodySmall);
    look.titleMedium = fontOf(theme, TextExtension::titleMedium);
    look.titleSmall = fontOf(theme, TextExtension::titleSmall);
    look.labelMedium = fontOf(theme, TextExtension::labelMedium);
    // Only the family is kept, so monospaced text takes its size from the block's role and not
    // from the body text used here.
    look.monoFamily = vexa_kit::resolveWrappedText(theme, {}, {TextExtension::bodyMedium, TextExtension::mono})
                              .textFont.value_or(QFont())
                              .family();
    look.text = textOf(theme, TextExtension::bodyMedium, TextExtension::onSurface).textColor.value_or(Qt::black);
    look.marker = textOf(theme, TextExtension::bodyMedium, TextExtension::onSurfaceVariant).textColor.value_or(Qt::gray);
    const auto& scheme = theme.colorScheme();
    look.codeFill = vexa_kit::CoreColorToToolkit::toValue(scheme.surfaceContainerHigh());
    look.quoteRule = vexa_kit::CoreColorToToolkit::toValue(scheme.outlineVariant());
    const vexa_kit::ResolvedDivider divider = vexa_kit::resolveDivider(theme, std::nullopt);
    look.divider = divider.color;
    look.selection = vexa_kit::CoreColorToToolkit::toValue(scheme.primary());
    look.selection.setAlphaF(0.3);
    look.dividerThickness = divider.thickness;
    return look;
}

void writeBuilderMarkdown(QTextDocument* document, const QList<BuilderMarkdownBlock>& blocks, const BuilderMarkdownLook& look)
{
    // Clearing leaves one empty block, which the first entry below reuses by setting its format;
    // inserting a block for it too would leave a blank paragraph above the reply.
    document->clear();
    document->setDocumentMargin(0);
    QTextCursor cursor(document);
    bool first = true;
    for (const BuilderMarkdownBlock& block : blocks) {
        const bool code = block.kind == BuilderMarkdownBlock::Kind::code;
        // Code keeps 12 of free space on its sides for the box. At indent 30 with a gap of 10 the
        // left margin is 42 and the top margin 22; `paint` takes 12 off again, so the box starts
        // at 30.
        const double padding = code ? M::codePadding : 0;
        QTextBlockFormat format;
        format.setTopMargin(block.spacingBefore + padding);
        format.setBottomMargin(padding);
        format.setLeftMargin(block.indent + padding);
        format.setRightMargin(padding);
        format.setProperty(kindProperty, int(block.kind));
        QVariantList quotes;
        for (const BuilderMarkdownQuote& quote : block.quotes)
            quotes.append(QVariantList{quote.id, quote.x});
        format.setProperty(quotesProperty, quotes);
        QFont font = look.font(block.role);
        if (block.kind == BuilderMarkdownBlock::Kind::code || block.kind == BuilderMarkdownBlock::Kind::table)
            font.setFamilies({look.monoFamily});
        // A rule has no text, and its empty paragraph would otherwise be as tall as a line of the
        // font.
        if (block.kind == BuilderMarkdownBlock::Kind::rule)
            format.setLineHeight(look.dividerThickness, QTextBlockFormat::FixedHeight);
        if (!block.marker.isEmpty()) {
            // The marker hangs in the column before the indent, its end `markerGap` short of it.
            format.setTextIndent(-(M::markerWidth + M::markerGap));
            // Tab stops count from the start of the line, which the hanging indent puts at the column.
            format.setTabPositions({QTextOption::Tab(M::markerWidth, QTextOption::RightTab),
                                    QTextOption::Tab(M::markerWidth + M::markerGap, QTextOption::LeftTab)});
            format.setProperty(markerProperty, block.marker);
        }
        QTextCharFormat base;
        base.setFont(font);
        base.setForeground(look.text);
        if (first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(base);
            first = false;
        } else {
            cursor.insertBlock(format, base);
        }
        if (!block.marker.isEmpty()) {
            QTextCharFormat marker = base;
            marker.setForeground(look.marker);
            // The first tab ends the marker at 22 and the second starts the text at 30, so "3."
            // and "10." line up on their right edge and the text after them begins at the same
            // place.
            cursor.insertText(QStringLiteral("\t") + block.marker + QStringLiteral("\t"), marker);
        }
        for (const BuilderMarkdownSpan& span : block.spans) {
            // Line breaks inside a paragraph stay inside it, so the paragraph keeps one box.
            QString text = span.text;
            text.replace(u'\n', QChar::LineSeparator);
            cursor.insertText(text, charFormat(look, font, span));
        }
    }
}

BuilderMarkdownDocument::BuilderMarkdownDocument(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void BuilderMarkdownDocument::setMarkdown(const QString& markdown)
{
    if (markdown_ == markdown)
        return;
    markdown_ = markdown;
    // The blocks are rebuilt before either signal goes out, so a handler that reads `blockCount`
    // sees the new reply.
    blocks_ = builderMarkdownBlocks(markdown_);
    emit markdownChanged();
    emit blocksChanged();
    rewrite();
}

void BuilderMarkdownDocument::setLook(const BuilderMarkdownLook& look)
{
    // `hasLook_` lets the first look through even when it equals the default one; without it such
    // a look would be ignored and the document never written.
    if (hasLook_ && look_ == look)
        return;
    look_ = look;
    hasLook_ = true;
    emit lookChanged();
    rewrite();
}

void BuilderMarkdownDocument::setTarget(QQuickTextDocument* target)
{
    if (target_ == target)
        return;
    // The old layout must stop triggering repaints of this item. A target that was destroyed has
    // already become null through the `QPointer`.
    if (target_ && target_->textDocument())
        disconnect(target_->textDocument()->documentLayout(), nullptr, this, nullptr);
    target_ = target;
    if (target_ && target_->textDocument()) {
        QAbstractTextDocumentLayout* layout = target_->textDocument()->documentLayout();
        // The shapes are painted from the layout's rectangles, so they must be redrawn when the
        // layout changes, for example when text wraps anew at another width.
        connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { update(); });
        connect(layout, &QAbstractTextDocumentLayout::update, this, [this] { update(); });
    }
    emit targetChanged();
    rewrite();
}

void BuilderMarkdownDocument::rewrite()
{
    if (!target_ || !target_->textDocument() || !hasLook_)
        return;
    writeBuilderMarkdown(target_->textDocument(), blocks_, look_);
    // Asked for directly because a new look may change only colours and leave the document's size
    // as it was.
    update();
}

// Walks the text blocks once, drawing code boxes and dividers on the way and collecting the extent
// of each quote, whose rule can be drawn only when its last paragraph is known.
void BuilderMarkdownDocument::paint(QPainter* painter)
{
    if (!target_ || !target_->textDocument())
        return;
    QTextDocument* document = target_->textDocument();
    painter->setRenderHint(QPainter::Antialiasing);
    QHash<int, std::pair<double, QRectF>> quoteSpans;
    QList<int> quoteOrder;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const auto kind = BuilderMarkdownBlock::Kind(format.intProperty(kindProperty));
        const QRectF lines = linesRect(block);
        if (lines.isNull() && kind != BuilderMarkdownBlock::Kind::rule)
            continue;
        if (kind == BuilderMarkdownBlock::Kind::code) {
            const double left = format.leftMargin() - M::codePadding;
            const QRectF box(left, lines.top() - M::codePadding, width() - left,
                             lines.height() + 2 * M::codePadding);
            QPainterPath path;
            path.addRoundedRect(box, M::codeRadius, M::codeRadius);
            painter->fillPath(path, look_.codeFill);
        } else if (kind == BuilderMarkdownBlock::Kind::rule) {
            // The rule's paragraph is one line of the rule's thickness, below its gap.
            const QRectF box = document->documentLayout()->blockBoundingRect(block);
            const double y = box.top() + format.topMargin();
            painter->fillRect(QRectF(format.leftMargin(), y, width() - format.leftMargin(), look_.dividerThickness),
                              look_.divider);
        }
        // A quote's rule must run beside the whole code box and not just its text: lines from 40
        // to 80 count as 28 to 92.
        const QRectF boxed = kind == BuilderMarkdownBlock::Kind::code
                ? lines.adjusted(0, -M::codePadding, 0, M::codePadding)
                : lines;
        for (const QVariant& entry : format.property(quotesProperty).toList()) {
            const QVariantList quote = entry.toList();
            const int id = quote.value(0).toInt();
            auto found = quoteSpans.find(id);
            if (found == quoteSpans.end()) {
                quoteSpans.insert(id, {quote.value(1).toDouble(), boxed});
                quoteOrder.append(id);
            } else {
                // Uniting the rectangles covers the gaps between paragraphs too, so the rule is
                // unbroken. Paragraphs of an inner quote also carry the outer quote's id, so the
                // outer rule runs on past them.
                found->second = found->second.united(boxed);
            }
        }
    }
    // A hash has no defined order, so the separate list draws the rules in the order the quotes
    // first appear.
    for (int id : quoteOrder) {
        const auto& [x, span] = quoteSpans[id];
        painter->fillRect(QRectF(x, span.top(), M::quoteRule, span.height()), look_.quoteRule);
    }
}

} // namespace varnel::project_builder_app
