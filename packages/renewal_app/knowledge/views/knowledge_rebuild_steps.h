#pragma once
// What the rebuild card shows of the corpus reader's last report: the heading, the bar's value, the
// step lines (the last three read, the one being read, what is left) and the notes under them.

#include "knowledge_graph/corpus/knowledge_read_progress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::renewal_app {

struct KnowledgeRebuildStep {
    enum class Status { done, current, todo, failed };
    QString title;
    Status status = Status::done;
    QString note;
    // "read", "reading" or "pending": the picture over the kit's hidden icon; empty for a failed
    // step, which keeps the kit's own.
    QString icon;
    bool operator==(const KnowledgeRebuildStep&) const = default;
};

struct KnowledgeRebuildCardState {
    QString heading;
    // Between 0 and 1; none for an indeterminate bar.
    std::optional<double> value;
    QList<KnowledgeRebuildStep> steps;
    QStringList notes;
    bool operator==(const KnowledgeRebuildCardState&) const = default;
};

// "03~07" when the remaining files' two leading digits run without a gap, else "남은 문서 <n>개".
QString knowledgeRemainingLabel(const QStringList& remaining);
// The document's first level-one heading among the read sources, else its file name without ".md".
QString knowledgeRebuildTitle(const knowledge_graph::KnowledgeReadProgress& progress, const QString& path);
// Without a report: still looking for documents.
KnowledgeRebuildCardState knowledgeRebuildCard(const std::optional<knowledge_graph::KnowledgeReadProgress>& progress);

} // namespace varnel::renewal_app
