/*
 * Rebuilds the target's document from the spans, one insertion per span with its own character
 * format. Changing a property through its setter runs this again from an empty document, so edits
 * made there in between are lost.
 */
#include "renewal_app/knowledge/views/knowledge_span_writer.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariantMap>

namespace varnel::renewal_app {

void KnowledgeSpanWriter::write()
{
    QTextDocument* document = target_ ? target_->textDocument() : nullptr;
    if (!document)
        return;
    document->clear();
    QTextCursor cursor(document);
    if (lineHeight_ > 0) {
        QTextBlockFormat block;
        // ProportionalHeight takes a percentage, so a line height of 1.5 becomes 150.
        block.setLineHeight(lineHeight_ * 100, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(block);
    }
    for (const QVariant& entry : std::as_const(spans_)) {
        const QVariantMap span = entry.toMap();
        const bool code = span.value(QStringLiteral("code")).toBool();
        QTextCharFormat format;
        QFont font = code ? codeFont_ : font_;
        if (span.value(QStringLiteral("bold")).toBool())
            font.setWeight(QFont::Bold);
        // Italic and strike-out are set both ways, overriding the base font; bold above only adds
        // weight, so a base font that is already bold stays so.
        font.setItalic(span.value(QStringLiteral("italic")).toBool());
        font.setStrikeOut(span.value(QStringLiteral("strike")).toBool());
        format.setFont(font);
        format.setForeground(span.value(QStringLiteral("link")).toBool() ? linkColor_ : color_);
        if (code)
            format.setBackground(codeFill_);
        // insertText takes the text as it stands: no markup is read from it.
        cursor.insertText(span.value(QStringLiteral("text")).toString(), format);
    }
}

} // namespace varnel::renewal_app
