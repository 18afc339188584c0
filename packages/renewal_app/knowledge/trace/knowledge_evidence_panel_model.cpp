/*
 * Keeps the latest trace and display state, and builds the panel's texts and cards from them on
 * each read. Every setter here ends in the one changed() signal, so QML reads all the properties
 * again after any of them. Presses run the other way: a card is named by its rank, looked up in
 * the current trace and handed to a callback. A press changes nothing in the model itself; its
 * effect shows only once a setter brings it in.
 */
#include "renewal_app/knowledge/trace/knowledge_evidence_panel_model.h"

#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"

#include <QVariantMap>

namespace varnel::renewal_app {


void KnowledgeEvidencePanelModel::setTrace(const knowledge_graph::KnowledgeTrace& trace)
{
    trace_ = trace;
    emit changed();
}

void KnowledgeEvidencePanelModel::setGraphify(knowledge_graph::GraphifyStatus status, const std::optional<QString>& version)
{
    status_ = status;
    version_ = version;
    emit changed();
}

void KnowledgeEvidencePanelModel::setDrawnCount(qint64 drawn)
{
    drawn_ = drawn;
    emit changed();
}

void KnowledgeEvidencePanelModel::setFocusId(const std::optional<QString>& id)
{
    focusId_ = id;
    emit changed();
}

void KnowledgeEvidencePanelModel::setCanOpen(std::function<bool(const knowledge_graph::KnowledgeEvidence&)> canOpen)
{
    canOpen_ = std::move(canOpen);
    emit changed();
}

QString KnowledgeEvidencePanelModel::countsLine() const
{
    return knowledgeCountsLine(trace_, drawn_);
}

QString KnowledgeEvidencePanelModel::missingLine() const
{
    // With "a" and "b" missing the line ends in "a, b"; with none missing it is empty, without the
    // leading words.
    return trace_.missing.isEmpty() ? QString() : QStringLiteral("찾지 못한 낱말 · ") + trace_.missing.join(QStringLiteral(", "));
}

QString KnowledgeEvidencePanelModel::graphifyLine() const
{
    return knowledgeGraphifyLine(status_, version_);
}

QString KnowledgeEvidencePanelModel::emptyText() const
{
    return trace_.evidence.isEmpty() ? knowledgeNoEvidenceText(trace_) : QString();
}

QVariantList KnowledgeEvidencePanelModel::cards() const
{
    QVariantList cards;
    for (const knowledge_graph::KnowledgeEvidence& evidence : trace_.evidence) {
        const auto excerpt = knowledgeExcerpt(evidence);
        const auto path = knowledgePathLine(trace_, evidence);
        // QML gets plain values, so an absent excerpt or path becomes an empty string, and
        // hasExcerpt tells a missing excerpt from an empty one. Without a canOpen_ predicate no
        // card can be opened, and an unset focusId_ equals no node id.
        cards.append(QVariantMap{{"rank", evidence.rank},
                                 {"nodeId", evidence.nodeId},
                                 {"label", evidence.label},
                                 {"kind", knowledgeKindWord(evidence.kind)},
                                 {"location", evidence.location()},
                                 {"excerpt", excerpt.value_or(QString())},
                                 {"hasExcerpt", excerpt.has_value()},
                                 {"pathLine", path.value_or(QString())},
                                 {"canOpen", canOpen_ && canOpen_(evidence)},
                                 {"focused", focusId_ == evidence.nodeId}});
    }
    return cards;
}

// Returns a copy, so the argument of a callback stays valid even if that callback replaces trace_.
// A rank the trace does not hold gives nullopt.
std::optional<knowledge_graph::KnowledgeEvidence> KnowledgeEvidencePanelModel::evidenceOfRank(int rank) const
{
    for (const knowledge_graph::KnowledgeEvidence& evidence : trace_.evidence) {
        if (evidence.rank == rank)
            return evidence;
    }
    return std::nullopt;
}

void KnowledgeEvidencePanelModel::replay()
{
    if (onReplay_)
        onReplay_();
}

void KnowledgeEvidencePanelModel::traverse(bool depthFirst)
{
    if (onTraversal_)
        onTraversal_(depthFirst ? knowledge_graph::KnowledgeTraversal::dfs : knowledge_graph::KnowledgeTraversal::bfs);
}

void KnowledgeEvidencePanelModel::chooseDepth(int depth)
{
    if (onDepth_)
        onDepth_(depth);
}

void KnowledgeEvidencePanelModel::hover(int rank, bool entered)
{
    const auto evidence = evidenceOfRank(rank);
    // Leaving reports nullopt, yet it too needs the rank to be found, so a late leave for a card
    // that has gone is dropped.
    if (onFocus_ && evidence)
        onFocus_(entered ? std::optional(evidence->nodeId) : std::nullopt);
}

void KnowledgeEvidencePanelModel::open(int rank)
{
    const auto evidence = evidenceOfRank(rank);
    if (onOpen_ && evidence)
        onOpen_(*evidence);
}

} // namespace varnel::renewal_app
