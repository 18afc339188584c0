#pragma once
// The retriever's index of one graph: the lower-cased searchable forms of every node, in node order,
// the hub threshold, the graph's edges by node position, and memoised term weights. Built once per
// graph and kept, while the graph lives, in a cache that holds the graph weakly.
//
// A search tests each query term for containment in every node's label, compact label, source file
// and text. Those four texts are also kept joined, one node after another with a separator that no
// term can contain (terms are letters and digits only), so a term is found with one scan of each
// joined text instead of one test per node. The scan skips the blocks of a joined text that cannot
// hold a match: each block records which pairs of adjacent characters (hashed) begin in it, and a
// match beginning in a block has all its pairs beginning in that block or the next. The nodes found
// are exactly those whose own text contains the term.

#include "knowledge_graph/graph/knowledge_graph.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace varnel::knowledge_graph::detail {

// The searchable forms of one node, lower-cased.
struct KnowledgeSearchEntry {
    QString label;
    // `label` without a trailing "()".
    QString bare;
    // The label's words joined with one blank.
    QString tokens;
    // `label` without white space.
    QString compact;
    QString id;
    qsizetype degree = 0;
    // The length of the node's label as written.
    qsizetype labelLength = 0;
};

// Which of an entry's texts hold a term.
enum KnowledgeTermField : quint8 { inLabel = 1, inCompact = 2, inSource = 4, inText = 8 };

// The entries whose texts hold one term, in entry order, each with its KnowledgeTermField bits.
struct KnowledgeTermHits {
    std::vector<qsizetype> entries;
    std::vector<quint8> fields;
    bool any() const { return !entries.empty(); }
};

class KnowledgeSearchIndex {
public:
    explicit KnowledgeSearchIndex(const KnowledgeGraph& graph);
    // The graph's index, built at first use; a graph never meets another graph's index.
    static std::shared_ptr<KnowledgeSearchIndex> of(const std::shared_ptr<const KnowledgeGraph>& graph);

    qsizetype size() const { return qsizetype(entries_.size()); }
    const KnowledgeSearchEntry& entry(qsizetype at) const { return entries_[std::size_t(at)]; }
    QStringView label(qsizetype at) const { return part(labels_, at); }
    QStringView compact(qsizetype at) const { return part(compacts_, at); }
    QStringView source(qsizetype at) const { return part(sources_, at); }
    QStringView text(qsizetype at) const { return part(texts_, at); }
    qsizetype hubThreshold() const { return hubThreshold_; }

    // True when some label word equals `stem`, or begins with it and is at least 2 characters longer.
    bool hasLabelWordFor(const QString& stem) const;
    // The entries whose label, compact label, source or text contains the term (letters and digits,
    // not empty).
    KnowledgeTermHits find(const QString& term) const;
    // ln(N / (df + 1) + 1), df counting the hits in a label or compact label; memoised per term.
    double idf(const QString& term, const KnowledgeTermHits& hits);
    // The entries whose lower-cased id equals `id`.
    QList<qsizetype> entriesWithId(const QString& id) const { return byId_.values(id); }

    // The graph's edges by node position, and each node's edge indices.
    qsizetype edgeSource(qsizetype edge) const { return edgeEnds_[std::size_t(2 * edge)]; }
    qsizetype edgeTarget(qsizetype edge) const { return edgeEnds_[std::size_t(2 * edge + 1)]; }
    const QList<qsizetype>& adjacency(qsizetype at) const { return adjacency_[std::size_t(at)]; }

private:
    struct Joined {
        QString text;
        // Where each entry's part begins; one more element than entries, for the end.
        std::vector<qsizetype> starts;
        // Per block of `text`, a bit set of the hashed character pairs that begin in it.
        std::vector<quint64> pairs;
        void indexPairs();
        bool mayHold(std::size_t block, const std::vector<quint32>& hashes) const;
    };
    static QStringView part(const Joined& joined, qsizetype at)
    {
        const std::size_t i = std::size_t(at);
        return QStringView(joined.text).mid(joined.starts[i], joined.starts[i + 1] - joined.starts[i] - 1);
    }
    static void findIn(const Joined& joined, const QString& term, quint8 field, std::vector<quint8>& fields);

    std::vector<KnowledgeSearchEntry> entries_;
    Joined labels_, compacts_, sources_, texts_;
    QList<QString> labelWords_;
    QMultiHash<QString, qsizetype> byId_;
    std::vector<qsizetype> edgeEnds_;
    std::vector<QList<qsizetype>> adjacency_;
    qsizetype hubThreshold_ = 50;
    QMutex idfLock_;
    QHash<QString, double> idf_;
};

} // namespace varnel::knowledge_graph::detail
