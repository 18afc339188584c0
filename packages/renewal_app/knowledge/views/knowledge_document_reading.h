#pragma once
// What the document view shows besides painting: the highlighted split of a line range, the
// sub-line under the title, the change warning, the body without its title line and the rule for
// the tight reading layout. Plain functions, so the view is only layout.

#include "base/iso_time.h"
#include "renewal_app/knowledge/documents/knowledge_rule_summary.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::renewal_app {

// 1-based lines, as a map node or an evidence names them; `end` may lie before `start` or past the
// text, and is shown as given.
struct KnowledgeLineRange {
    int start = 0;
    int end = 0;
    bool operator==(const KnowledgeLineRange&) const = default;
};

struct KnowledgeTextSplit {
    QString before;
    QString cited;
    QString after;
    bool operator==(const KnowledgeTextSplit&) const = default;
};

// None without a range, or when it starts at line 0 or past the text; the end is clamped into the
// text and to the start.
std::optional<KnowledgeTextSplit> knowledgeSplit(const QString& text, const std::optional<KnowledgeLineRange>& range);

// " · 마지막 정리 <relative time>", or empty without a time.
QString knowledgeOrganizedText(const std::optional<Timestamp>& organizedAt, Timestamp now);

// The rule counts in the reading layout of a rules document, else the path; with a range the path
// and the range's own numbers.
QString knowledgeDocumentSubline(const QString& path, bool reading, const std::optional<KnowledgeRuleSummary>& summary,
                                 const QString& organizedText, const std::optional<KnowledgeLineRange>& range);

// The change warning's message for the changed source paths; empty without any.
QString knowledgeChangeWarning(const QStringList& changedSources);

// The text without a first-level heading at its very start (the title shows it already).
QString knowledgeBodyText(const QString& text);

// The reading layout is tight when 14 scaled passes 21 or the screen is under 500 high.
bool knowledgeReadingTight(bool reading, double textScale, double screenHeight);

} // namespace varnel::renewal_app
