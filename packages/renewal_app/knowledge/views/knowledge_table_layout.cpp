/*
 * Flattens a Markdown table element into headers and body cells ready for layout. The first row
 * found supplies the headers, and these decide whether the table is a rules table, which in turn
 * sets the minimum width, the fixed columns and the cell faces. Body rows may be shorter or longer
 * than the header row.
 */
#include "renewal_app/knowledge/views/knowledge_table_layout.h"

#include <algorithm>

namespace varnel::renewal_app {
namespace {

using ui::MarkdownNode;
using Face = KnowledgeTableCell::Face;

// Descends through the table's sections to their "tr" elements and joins the rows in document
// order, so the header section's row comes first when it leads the table. Text nodes between
// elements are dropped, as they would otherwise count as cells.
QList<QList<MarkdownNode>> rowsOf(const MarkdownNode& table)
{
    QList<QList<MarkdownNode>> rows;
    for (const MarkdownNode& section : table.children) {
        if (section.isText())
            continue;
        for (const MarkdownNode& row : section.children) {
            if (row.tag != QStringLiteral("tr"))
                continue;
            QList<MarkdownNode> cells;
            for (const MarkdownNode& cell : row.children)
                if (!cell.isText())
                    cells.append(cell);
            rows.append(cells);
        }
    }
    return rows;
}

// Headers are compared exactly; they arrive trimmed from knowledgeTableLayout.
Face faceOf(bool rules, const QString& header)
{
    if (!rules)
        return Face::plain;
    if (header == QStringLiteral("ID"))
        return Face::ruleId;
    if (header == QStringLiteral("규칙"))
        return Face::rule;
    if (header == QStringLiteral("강제"))
        return Face::enforced;
    return Face::ruleOther;
}

} // namespace

// The comparison is exact, so callers trim first; other text, including empty, gives none.
KnowledgeConfidence knowledgeConfidenceOf(const QString& text)
{
    if (text == QStringLiteral("높음"))
        return KnowledgeConfidence::high;
    if (text == QStringLiteral("확인 필요"))
        return KnowledgeConfidence::unconfirmed;
    if (text == QStringLiteral("중간"))
        return KnowledgeConfidence::medium;
    return KnowledgeConfidence::none;
}

QString knowledgeConfidenceIcon(KnowledgeConfidence confidence)
{
    switch (confidence) {
    case KnowledgeConfidence::high:
        return QStringLiteral("assets/settings/local-success-dot.svg");
    case KnowledgeConfidence::unconfirmed:
        return QStringLiteral("assets/settings/warning-dot.svg");
    case KnowledgeConfidence::medium:
        return QStringLiteral("assets/settings/local-neutral-dot.svg");
    case KnowledgeConfidence::none:
        break;
    }
    return {};
}

KnowledgeTableLayout knowledgeTableLayout(const MarkdownNode& table, double textScale)
{
    KnowledgeTableLayout layout;
    const QList<QList<MarkdownNode>> rows = rowsOf(table);
    // Without rows there is no header to read, so the default layout is returned with a minimum
    // width of 0.
    if (rows.isEmpty())
        return layout;
    for (const MarkdownNode& cell : rows.first())
        layout.headers.append(cell.textContent().trimmed());
    layout.rules = layout.headers.contains(QStringLiteral("규칙"));
    layout.minimumWidth = (layout.rules ? 640 : 480) * textScale;

    // The widest row sets the column count, since a body row can have more cells than there are
    // headers.
    qsizetype columns = layout.headers.size();
    for (const QList<MarkdownNode>& row : rows)
        columns = std::max(columns, row.size());
    if (layout.rules) {
        const QList<std::pair<QString, double>> fixed{
                {QStringLiteral("ID"), 90}, {QStringLiteral("강제"), 110}, {QStringLiteral("확신도"), 100}};
        // The gap is added unscaled and left off the last column: at scale 2 an ID column takes 90
        // × 2 + 12 = 192, or 180 when it is last.
        for (int column = 0; column < layout.headers.size(); ++column)
            for (const auto& [header, width] : fixed)
                if (layout.headers[column] == header)
                    layout.fixedWidths.insert(column, width * textScale + (column < columns - 1 ? KnowledgeTableLayout::cellGap : 0));
    }

    for (const QList<MarkdownNode>& row : rows.mid(1)) {
        QList<KnowledgeTableCell> cells;
        for (int column = 0; column < row.size(); ++column) {
            // A cell beyond the headers gets an empty header, so it is never a confidence cell and
            // takes the ruleOther or plain face.
            const QString header = column < layout.headers.size() ? layout.headers[column] : QString();
            KnowledgeTableCell cell;
            cell.text = row[column].textContent();
            cell.face = column < layout.headers.size() ? faceOf(layout.rules, header) : faceOf(layout.rules, {});
            // Judged by this row's own length, not the table's column count.
            cell.gapAfter = column < row.size() - 1;
            if (header == QStringLiteral("확신도")) {
                cell.confidenceColumn = true;
                cell.text = cell.text.trimmed();
                cell.confidence = knowledgeConfidenceOf(cell.text);
            }
            cells.append(cell);
        }
        layout.body.append(cells);
    }
    return layout;
}

} // namespace varnel::renewal_app
