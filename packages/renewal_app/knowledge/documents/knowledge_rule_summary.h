#pragma once
// The counts a rules document's rule table gives the document view: how many rules, how many of
// them a hard check enforces, and how many still need confirming.

#include <QHash>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::renewal_app {

struct KnowledgeRuleSummary {
    int ruleCount = 0;
    int enforcedCount = 0;
    int unconfirmedCount = 0;

    // From the first top-level table with a "규칙" header cell; nothing without one. Tables inside
    // lists or quotes are not rule tables.
    static std::optional<KnowledgeRuleSummary> parse(const QString& text);

    bool operator==(const KnowledgeRuleSummary&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeRuleSummary& summary, size_t seed = 0);
void PrintTo(const KnowledgeRuleSummary& summary, std::ostream* out);

} // namespace varnel::renewal_app
