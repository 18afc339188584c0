#pragma once
// A Markdown table as the knowledge Markdown view lays it out: a rules table (one with a "규칙"
// header) fixes the widths and faces of its ID, enforcement and confidence columns; every table shows
// its "확신도" cells as confidence badges.

#include "ui/markdown/markdown_node.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace varnel::renewal_app {

// The badge of a confidence cell by its exact text; none shows the text plainly.
enum class KnowledgeConfidence { none, high, unconfirmed, medium };
KnowledgeConfidence knowledgeConfidenceOf(const QString& text);
// The badge's 6 px picture among the application kit's assets; empty for none.
QString knowledgeConfidenceIcon(KnowledgeConfidence confidence);

struct KnowledgeTableCell {
    // Which row of the face table a text cell takes.
    enum class Face { ruleId, rule, enforced, ruleOther, plain };
    // The cell's text as written; a confidence cell's trimmed.
    QString text;
    Face face = Face::plain;
    bool confidenceColumn = false;
    KnowledgeConfidence confidence = KnowledgeConfidence::none;
    // Every cell but the row's last is followed by a gap.
    bool gapAfter = false;
    bool operator==(const KnowledgeTableCell&) const = default;
};

struct KnowledgeTableLayout {
    static constexpr double cellGap = 12;
    static constexpr double maximumHeight = 480;

    bool rules = false;
    QStringList headers;
    QList<QList<KnowledgeTableCell>> body;
    // Fixed column widths by column index; the other columns share what is left equally.
    QMap<int, double> fixedWidths;
    double minimumWidth = 0;
    bool operator==(const KnowledgeTableLayout&) const = default;
};

// `table` is a "table" element; `textScale` scales the fixed and minimum widths.
KnowledgeTableLayout knowledgeTableLayout(const ui::MarkdownNode& table, double textScale);

} // namespace varnel::renewal_app
