#pragma once
// The retriever's index of one graph: the lower-cased searchable forms of every node, in node order,
// the hub threshold, each node's neighbours by position, and memoised term weights. Built once per
// graph and kept, while the graph lives, in a cache that holds the graph weakly.
//
// A search tests each query term for containment in every node's label, compact label, source file
// and text. A term holds letters and digits only, so wherever it occurs it lies inside one stretch of
// characters without ASCII punctuation or white space (a run). The index keeps each distinct run of
// the four texts once, with the entries (and which of their texts) it occurs in: a term is found by
// testing the distinct runs, not the texts, and the entries of the runs that hold it are exactly
// those whose own texts contain it. Splitting only at ASCII characters keeps that true whatever
// Unicode calls a letter.

#include "knowledge_graph/graph/knowledge_graph.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::knowledge_graph::detail {

// The searchable forms of one node, lower-cased. Each views the node's own text when lower-casing
// leaves it as it is (most ids, many labels), another form (a label's bare and compact forms mostly),
// or text the index keeps, for as long as the index lives. A large graph has an entry per node for as
// long as it is open, so a form is kept as where it begins and a 32-bit length, and the bare label as
// what it cuts from the label.
class KnowledgeSearchEntry {
public:
    KnowledgeSearchEntry() = default;
    // `bare` is `label` or `label` without its last characters.
    KnowledgeSearchEntry(QStringView label, QStringView bare, QStringView tokens, QStringView compact, QStringView id,
                         qsizetype labelLength);

    QStringView label() const { return {label_, labelSize_}; }
    // `label` without a trailing "()".
    QStringView bare() const { return {label_, labelSize_ - bareCut_}; }
    // `label` without white space.
    QStringView compact() const { return {compact_, compactSize_}; }

    // The label's words joined with one blank.
    QStringView tokens;
    QStringView id;
    // The length of the node's label as written.
    qint32 labelLength = 0;
    // The first characters of label, bare, tokens, compact and id (0 for an empty one): scoring
    // compares them with every term, and most comparisons are settled by the first character and the
    // length, without reading the text.
    std::array<char16_t, 5> heads{};

private:
    quint8 bareCut_ = 0;
    qint32 labelSize_ = 0;
    qint32 compactSize_ = 0;
    const char16_t* label_ = nullptr;
    const char16_t* compact_ = nullptr;
};

// Which of an entry's texts hold a term.
enum KnowledgeTermField : quint8 { inLabel = 1, inCompact = 2, inSource = 4, inText = 8 };

// The entries whose texts hold one term, in entry order, each with its KnowledgeTermField bits.
struct KnowledgeTermHits {
    std::vector<qsizetype> entries;
    std::vector<quint8> fields;
    bool any() const { return !entries.empty(); }
};

// Hashed characters and character pairs of a run, one bit each.
struct KnowledgeRunMask {
    quint64 chars = 0;
    quint64 pairs = 0;
    bool holds(const KnowledgeRunMask& other) const
    {
        return (chars & other.chars) == other.chars && (pairs & other.pairs) == other.pairs;
    }
};

// QString::toLower, with a shortcut for text whose only characters with a case are ASCII capitals
// (English and Korean prose, code): those are mapped in place instead of through the case tables.
QString knowledgeSearchLower(const QString& text);

class KnowledgeSearchIndex {
public:
    explicit KnowledgeSearchIndex(const KnowledgeGraph& graph);
    // The graph's index, built at first use; a graph never meets another graph's index.
    static std::shared_ptr<KnowledgeSearchIndex> of(const std::shared_ptr<const KnowledgeGraph>& graph);

    qsizetype size() const { return qsizetype(entries_.size()); }
    const KnowledgeSearchEntry& entry(qsizetype at) const { return entries_[std::size_t(at)]; }
    QStringView label(qsizetype at) const { return entries_[std::size_t(at)].label(); }
    QStringView compact(qsizetype at) const { return entries_[std::size_t(at)].compact(); }
    // The lower-cased source file and text, made on each call: the index keeps only their runs, as
    // keeping them whole would double the graph's text in memory for the odd term that needs them.
    QString source(qsizetype at) const;
    QString text(qsizetype at) const;
    qsizetype hubThreshold() const { return hubThreshold_; }

    // True when some label word equals `stem`, or begins with it and is at least 2 characters longer.
    bool hasLabelWordFor(const QString& stem) const;
    // The entries whose label, compact label, source or text contains the term.
    KnowledgeTermHits find(const QString& term) const;
    // ln(N / (df + 1) + 1), df counting the hits in a label or compact label; memoised per term.
    double idf(const QString& term, const KnowledgeTermHits& hits);
    // The entries whose lower-cased id equals `id`.
    QList<qsizetype> entriesWithId(const QString& id) const;

    // The positions of the nodes at the other ends of a node's edges, in the order of the graph's
    // adjacency of the node, which gives the edges themselves.
    std::span<const quint32> neighbours(qsizetype at) const
    {
        const std::size_t i = std::size_t(at);
        return std::span<const quint32>(neighbours_).subspan(neighbourStarts_[i], neighbourStarts_[i + 1] - neighbourStarts_[i]);
    }
    // The number of a node's edges.
    qsizetype degree(qsizetype at) const
    {
        return qsizetype(neighbourStarts_[std::size_t(at) + 1] - neighbourStarts_[std::size_t(at)]);
    }
    // True for a node whose degree reaches the hub threshold.
    bool isHub(qsizetype at) const { return degree(at) >= hubThreshold_; }

private:
    class RunBuilder;
    QStringView run(std::size_t at) const
    {
        return QStringView(runText_).mid(qsizetype(runStarts_[at]), qsizetype(runStarts_[at + 1] - runStarts_[at]));
    }
    // Calls take(entry, fields) for each posting of the run, in entry order.
    template <class Take>
    void forEachPosting(std::size_t run, Take take) const;
    KnowledgeTermHits findPlainly(const QString& term) const;
    // `form` when it shares the characters of `own` (a text of the graph's, which the index holds),
    // else `same` when equal to it, else the equal one of the forms kept so far (`kept`), else a copy
    // the index keeps, which joins `kept`.
    QStringView keepForm(const QString& form, const QString& own, QSet<QStringView>& kept, QStringView same = {});
    // A copy of `form` in the index's blocks.
    QStringView copyForm(const QString& form);

    std::vector<KnowledgeSearchEntry> entries_;
    // The forms that are not the graph's own text, in blocks that never move once filled.
    std::vector<std::unique_ptr<char16_t[]>> formBlocks_;
    std::size_t formBlockFree_ = 0;
    // The graph's nodes, shared, for the source files and texts.
    QList<KnowledgeNode> nodes_;
    // The distinct runs, one after another; per run its start (one more element, for the end), its
    // mask, and its postings (the entries it occurs in, in entry order, with the texts it occurs in)
    // from byte postingStarts_[run] to byte postingStarts_[run + 1]. A posting is one number of 7 bits a
    // byte, lowest first, the high bit set on all but the last byte: the distance from the run's
    // previous entry (from 0 for the first) times 16 plus its KnowledgeTermField bits. Most runs recur
    // in entries close together, so most postings take a byte or two instead of five.
    QString runText_;
    std::vector<quint32> runStarts_;
    std::vector<KnowledgeRunMask> runMasks_;
    std::vector<quint32> postingStarts_;
    std::vector<quint8> postings_;
    // The label words, sorted and each once, as views into the labels' forms.
    std::vector<std::u16string_view> labelWords_;
    // The entries in the order of a hash of their lower-cased ids, then position.
    std::vector<quint32> byIdHash_;
    // Each node's neighbours, one node after another, and where each node's begin (one more element,
    // for the end). A walk reads them for every node it expands; the edges it took are looked up
    // only for the few nodes a search keeps.
    std::vector<quint32> neighbours_;
    std::vector<quint32> neighbourStarts_;
    qsizetype hubThreshold_ = 50;
    QMutex idfLock_;
    QHash<QString, double> idf_;
};

} // namespace varnel::knowledge_graph::detail
