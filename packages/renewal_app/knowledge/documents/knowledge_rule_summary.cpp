/*
 * Parses a Markdown text and counts the rows of its first rule table in a single pass. Other
 * blocks and tables without the rule header are passed over, and counting ends with the first
 * table that fits.
 */
#include "renewal_app/knowledge/documents/knowledge_rule_summary.h"

#include "renewal_app/knowledge/documents/knowledge_markdown_table.h"
#include "ui/markdown/markdown_parser.h"

namespace varnel::renewal_app {

namespace {

// Gives an empty text for a column of -1 or a row that is too short, which matches none of the
// counted values.
QString cellAt(const QStringList& cells, qsizetype column)
{
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

} // namespace

std::optional<KnowledgeRuleSummary> KnowledgeRuleSummary::parse(const QString& text)
{
    for (const ui::MarkdownNode& block : ui::parseMarkdown(text)) {
        if (block.tag != u"table")
            continue;
        const QList<QStringList> rows = markdownTableRows(block);
        if (rows.isEmpty() || !rows.first().contains(QStringLiteral("규칙")))
            continue;
        // A missing column gives -1, so its count stays 0 while the rules are still counted.
        const qsizetype enforcement = rows.first().indexOf(QStringLiteral("강제"));
        const qsizetype confidence = rows.first().indexOf(QStringLiteral("확신도"));
        KnowledgeRuleSummary summary;
        // The header row is not a rule: four rows make three rules, and a header alone makes none.
        summary.ruleCount = int(rows.size() - 1);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QString enforced = cellAt(rows[i], enforcement);
            if (enforced == u"서버 검증" || enforced == u"코드" || enforced == u"DB 제약")
                ++summary.enforcedCount;
            // Spaces are removed from a copy, so "확인 필요" and "확인필요" both count.
            if (QString(cellAt(rows[i], confidence)).remove(u' ') == u"확인필요")
                ++summary.unconfirmedCount;
        }
        return summary;
    }
    return std::nullopt;
}

QString KnowledgeRuleSummary::toString() const
{
    return QStringLiteral("KnowledgeRuleSummary(ruleCount: %1, enforcedCount: %2, unconfirmedCount: %3)")
        .arg(ruleCount)
        .arg(enforcedCount)
        .arg(unconfirmedCount);
}

size_t qHash(const KnowledgeRuleSummary& summary, size_t seed)
{
    return qHashMulti(seed, summary.ruleCount, summary.enforcedCount, summary.unconfirmedCount);
}

void PrintTo(const KnowledgeRuleSummary& summary, std::ostream* out)
{
    *out << summary.toString().toStdString();
}

} // namespace varnel::renewal_app
