#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QMutexLocker>
#include <algorithm>
#include <cmath>

namespace varnel::knowledge_graph::detail {

namespace {

// Never part of a term, which holds letters and digits only.
constexpr QChar searchSeparator = QChar(0);

// Characters per block of a joined text, and bits per block's set of character pairs: about one bit in
// ten is set in a block of prose, so a term of three pairs rarely passes a block it is not in.
constexpr qsizetype searchBlock = 2048;
constexpr quint32 searchPairBits = 16384;
constexpr std::size_t searchPairWords = searchPairBits / 64;

// The first place at or after `from` and before `end` where `term` begins (it may run past `end`), or
// -1. Most calls find a match after a short way or look at one block only, where the set-up of a
// general string search costs more than the search: the first character is found with the vectorised
// character search and the rest compared in place.
qsizetype searchTermFrom(QStringView text, QStringView term, qsizetype from, qsizetype end)
{
    const QChar first = term.front();
    const qsizetype last = std::min(end, text.size() - term.size() + 1);
    const QStringView rest = term.mid(1);
    while (from < last) {
        const qsizetype at = text.mid(from, last - from).indexOf(first);
        if (at < 0)
            return -1;
        from += at;
        if (text.mid(from + 1, rest.size()) == rest)
            return from;
        ++from;
    }
    return -1;
}

quint32 searchPairHash(QChar first, QChar second)
{
    const quint32 pair = (quint32(first.unicode()) << 16) | second.unicode();
    return (pair * 0x9e3779b1u) >> 18;
}

bool isAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The letters-and-digits words of a lower-cased label. An ASCII label is split by hand, since its
// only letters and digits are ASCII ones; any other goes through the word pattern.
QList<QString> searchLabelWords(const QString& label)
{
    if (!isAsciiText(label))
        return KnowledgeQueryTerms::words(label);
    QList<QString> out;
    qsizetype begin = -1;
    for (qsizetype i = 0; i <= label.size(); ++i) {
        const bool word = i < label.size() && QChar::isLetterOrNumber(label.at(i).unicode());
        if (word && begin < 0)
            begin = i;
        else if (!word && begin >= 0) {
            out.append(label.mid(begin, i - begin));
            begin = -1;
        }
    }
    return out;
}

QString withoutSpace(const QString& text)
{
    if (!hasKnowledgeSpace(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isKnowledgeSpace(c))
            out.append(c);
    return out;
}

struct SearchIndexCache {
    QMutex lock;
    std::vector<std::pair<std::weak_ptr<const KnowledgeGraph>, std::shared_ptr<KnowledgeSearchIndex>>> entries;
};

SearchIndexCache& searchIndexCache()
{
    static SearchIndexCache cache;
    return cache;
}

} // namespace

KnowledgeSearchIndex::KnowledgeSearchIndex(const KnowledgeGraph& graph)
{
    const QList<KnowledgeNode>& nodes = graph.nodes();
    const std::size_t n = std::size_t(nodes.size());
    entries_.reserve(n);
    adjacency_.reserve(n);
    for (Joined* joined : {&labels_, &compacts_, &sources_, &texts_})
        joined->starts.reserve(n + 1);
    QHash<QString, qsizetype> positions;
    positions.reserve(qsizetype(n));
    QList<QString> words;
    const auto append = [](Joined& joined, QStringView text) {
        joined.starts.push_back(joined.text.size());
        joined.text.append(text);
        joined.text.append(searchSeparator);
    };
    for (const KnowledgeNode& node : nodes) {
        KnowledgeSearchEntry entry;
        entry.label = node.label.toLower();
        entry.bare = entry.label.endsWith(QStringLiteral("()")) ? entry.label.chopped(2) : entry.label;
        const QList<QString> labelWords = searchLabelWords(entry.label);
        entry.tokens = labelWords.join(QLatin1Char(' '));
        entry.compact = withoutSpace(entry.label);
        entry.id = node.id.toLower();
        adjacency_.push_back(graph.adjacency(node.id));
        entry.degree = adjacency_.back().size();
        entry.labelLength = node.label.size();
        words.append(labelWords);
        append(labels_, entry.label);
        append(compacts_, entry.compact);
        append(sources_, node.sourceFile ? node.sourceFile->toLower() : QString());
        append(texts_, node.rationale.toLower());
        positions.insert(node.id, qsizetype(entries_.size()));
        byId_.insert(entry.id, qsizetype(entries_.size()));
        entries_.push_back(std::move(entry));
    }
    for (Joined* joined : {&labels_, &compacts_, &sources_, &texts_}) {
        joined->starts.push_back(joined->text.size());
        joined->indexPairs();
    }

    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    labelWords_ = std::move(words);

    edgeEnds_.reserve(std::size_t(graph.edges().size()) * 2);
    for (const KnowledgeEdge& edge : graph.edges()) {
        edgeEnds_.push_back(positions.value(edge.source));
        edgeEnds_.push_back(positions.value(edge.target));
    }

    std::vector<qsizetype> degrees;
    degrees.reserve(n);
    for (const KnowledgeSearchEntry& entry : entries_)
        degrees.push_back(entry.degree);
    if (!degrees.empty()) {
        std::sort(degrees.begin(), degrees.end());
        hubThreshold_ = std::max<qsizetype>(50, degrees[std::size_t(std::floor(double(n) * 0.99))]);
    }
}

std::shared_ptr<KnowledgeSearchIndex> KnowledgeSearchIndex::of(const std::shared_ptr<const KnowledgeGraph>& graph)
{
    SearchIndexCache& cache = searchIndexCache();
    QMutexLocker locker(&cache.lock);
    // A weak pointer keeps its graph's control block, so no later graph can share a kept one's owner.
    std::erase_if(cache.entries, [](const auto& kept) { return kept.first.expired(); });
    for (const auto& [owner, index] : cache.entries)
        if (!owner.owner_before(graph) && !graph.owner_before(owner))
            return index;
    auto index = std::make_shared<KnowledgeSearchIndex>(*graph);
    cache.entries.emplace_back(graph, index);
    return index;
}

bool KnowledgeSearchIndex::hasLabelWordFor(const QString& stem) const
{
    for (auto it = std::lower_bound(labelWords_.begin(), labelWords_.end(), stem);
         it != labelWords_.end() && it->startsWith(stem); ++it)
        if (it->size() == stem.size() || it->size() >= stem.size() + 2)
            return true;
    return false;
}

void KnowledgeSearchIndex::Joined::indexPairs()
{
    const qsizetype blocks = (text.size() + searchBlock - 1) / searchBlock;
    pairs.assign(std::size_t(blocks) * searchPairWords, 0);
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const quint32 hash = searchPairHash(chars[i], chars[i + 1]);
        pairs[std::size_t(i / searchBlock) * searchPairWords + hash / 64] |= quint64(1) << (hash % 64);
    }
}

bool KnowledgeSearchIndex::Joined::mayHold(std::size_t block, const std::vector<quint32>& hashes) const
{
    const std::size_t blocks = pairs.size() / searchPairWords;
    for (const quint32 hash : hashes) {
        const quint64 bit = quint64(1) << (hash % 64);
        const bool here = pairs[block * searchPairWords + hash / 64] & bit;
        const bool next = block + 1 < blocks && (pairs[(block + 1) * searchPairWords + hash / 64] & bit);
        if (!here && !next)
            return false;
    }
    return true;
}

void KnowledgeSearchIndex::findIn(const Joined& joined, const QString& term, quint8 field, std::vector<quint8>& fields)
{
    const QStringView text(joined.text);
    const auto mark = [&](qsizetype at) {
        const auto next = std::upper_bound(joined.starts.begin(), joined.starts.end(), at);
        fields[std::size_t(next - joined.starts.begin() - 1)] |= field;
        return *next;
    };
    // A single character has no pair, and a term longer than a block could span three blocks.
    if (term.size() < 2 || term.size() > searchBlock) {
        for (qsizetype from = 0; (from = searchTermFrom(text, term, from, text.size())) >= 0;)
            from = mark(from);
        return;
    }
    std::vector<quint32> hashes;
    for (qsizetype i = 0; i + 1 < term.size(); ++i)
        hashes.push_back(searchPairHash(term.at(i), term.at(i + 1)));
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    // Every match that begins in a block that may hold one, found left to right; after a match the
    // search goes on from the next entry, as one match per entry is enough.
    qsizetype from = 0;
    const std::size_t blocks = joined.pairs.size() / searchPairWords;
    for (std::size_t block = 0; block < blocks; ++block) {
        const qsizetype blockEnd = std::min(text.size(), qsizetype(block + 1) * searchBlock);
        if (from >= blockEnd || !joined.mayHold(block, hashes))
            continue;
        from = std::max(from, qsizetype(block) * searchBlock);
        for (qsizetype found; from < blockEnd && (found = searchTermFrom(text, term, from, blockEnd)) >= 0;)
            from = mark(found);
    }
}

KnowledgeTermHits KnowledgeSearchIndex::find(const QString& term) const
{
    KnowledgeTermHits hits;
    std::vector<quint8> fields(entries_.size(), 0);
    findIn(labels_, term, inLabel, fields);
    findIn(compacts_, term, inCompact, fields);
    findIn(sources_, term, inSource, fields);
    findIn(texts_, term, inText, fields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]) {
            hits.entries.push_back(qsizetype(i));
            hits.fields.push_back(fields[i]);
        }
    }
    return hits;
}

double KnowledgeSearchIndex::idf(const QString& term, const KnowledgeTermHits& hits)
{
    QMutexLocker locker(&idfLock_);
    const auto known = idf_.constFind(term);
    if (known != idf_.cend())
        return *known;
    qsizetype df = 0;
    for (const quint8 fields : hits.fields)
        if (fields & (inLabel | inCompact))
            ++df;
    const double weight = std::log(double(size()) / double(df + 1) + 1);
    idf_.insert(term, weight);
    return weight;
}

} // namespace varnel::knowledge_graph::detail
