#include "knowledge_graph/retrieval/knowledge_retriever.h"

#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QSet>
#include <algorithm>

namespace varnel::knowledge_graph {

namespace detail {

namespace {

// How good one entry is for one term; the better key orders first.
struct RetrievalSeedKey {
    double score = 0;
    qsizetype degree = 0;
    qsizetype labelLength = 0;
    QString nodeId;
};

bool retrievalKeyFirst(const RetrievalSeedKey& a, const RetrievalSeedKey& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if (a.degree != b.degree)
        return a.degree > b.degree;
    if (a.labelLength != b.labelLength)
        return a.labelLength < b.labelLength;
    return a.nodeId < b.nodeId;
}

// QString::startsWith, with the first characters compared in place first: scoring asks it several
// times of every candidate, and most candidates differ at once.
bool retrievalBeginsWith(const QString& text, const QString& prefix)
{
    return text.size() >= prefix.size() && (prefix.isEmpty() || text.front() == prefix.front()) && text.startsWith(prefix);
}

struct RetrievalTerm {
    QString text;
    double weight = 0;
    KnowledgeTermHits hits;
    // The next of `hits` not yet passed while walking the entries in order.
    std::size_t cursor = 0;
    std::optional<RetrievalSeedKey> bestKey;
    qsizetype bestEntry = -1;
};

struct RetrievalScored {
    qsizetype entry;
    double score;
};

// One hop of the walk or of the completion (`reached` -1), by edge index.
struct RetrievalHop {
    qsizetype edge;
    qsizetype depth;
    qsizetype reached;
};

struct RetrievalStep {
    qsizetype node, depth, parent, edge;
};

// One search: the state of the Part's steps, on node positions rather than ids.
class KnowledgeSearchRun {
public:
    KnowledgeSearchRun(const KnowledgeGraph& graph, KnowledgeSearchIndex& index, const KnowledgeTermFinder& find)
        : graph_(graph), index_(index), find_(find), nodes_(graph.nodes())
    {
    }

    KnowledgeTrace run(const QString& question, int depth, KnowledgeTraversal traversal)
    {
        trace_.question = knowledgeTrimmed(question);
        trace_.traversal = traversal;
        trace_.depth = std::clamp(depth, 1, 6);
        trace_.graphSize = graph_.length();
        chooseTerms(question);
        if (terms_.empty())
            return trace_;
        score();
        chooseSeeds();
        if (seeds_.isEmpty())
            return trace_;
        const std::size_t n = std::size_t(index_.size());
        distance_.assign(n, -1);
        parent_.assign(n, -1);
        used_.assign(std::size_t(graph_.edges().size()), 0);
        isSeed_.assign(n, 0);
        for (const qsizetype seed : seeds_)
            isSeed_[std::size_t(seed)] = 1;
        if (traversal == KnowledgeTraversal::bfs)
            walkBreadthFirst(int(trace_.depth));
        else
            walkDepthFirst(int(trace_.depth));
        assemble();
        return trace_;
    }

private:
    // A word's own form test and its scoring look the same term up once.
    const KnowledgeTermHits& hitsOf(const QString& term)
    {
        auto known = hits_.find(term);
        if (known == hits_.end())
            known = hits_.insert(term, find_(index_, term));
        return *known;
    }
    bool contains(const QString& term) { return hitsOf(term).any(); }

    std::optional<QString> formOf(const QString& word)
    {
        const QList<QString> variants = KnowledgeQueryTerms::variants(word);
        const qsizetype stems = variants.size() - 1;
        for (qsizetype i = 0; i < stems; ++i)
            if (index_.hasLabelWordFor(variants.at(i)))
                return variants.at(i);
        if (contains(word))
            return word;
        for (qsizetype i = 0; i < stems; ++i)
            if (contains(variants.at(i)))
                return variants.at(i);
        return std::nullopt;
    }

    void chooseTerms(const QString& question)
    {
        for (const QString& word : KnowledgeQueryTerms::split(question)) {
            const std::optional<QString> form = formOf(word);
            if (!form)
                trace_.missing.append(word);
            else if (!trace_.terms.contains(*form))
                trace_.terms.append(*form);
        }
        for (const QString& term : std::as_const(trace_.terms)) {
            RetrievalTerm info;
            info.text = term;
            info.hits = hitsOf(term);
            info.weight = index_.idf(term, info.hits);
            terms_.push_back(std::move(info));
        }
    }

    // Only entries that hold some term in a text, or whose id is a term or the phrase, can score.
    std::vector<qsizetype> candidates(const QString& phrase) const
    {
        std::vector<qsizetype> out;
        for (const RetrievalTerm& term : terms_) {
            out.insert(out.end(), term.hits.entries.begin(), term.hits.entries.end());
            for (const qsizetype entry : index_.entriesWithId(term.text))
                out.push_back(entry);
        }
        for (const qsizetype entry : index_.entriesWithId(phrase))
            out.push_back(entry);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    void score()
    {
        double heaviest = 0;
        QList<QString> texts;
        for (const RetrievalTerm& term : terms_) {
            heaviest = std::max(heaviest, term.weight);
            texts.append(term.text);
        }
        const QString phrase = texts.join(QLatin1Char(' '));
        const double k = double(terms_.size());
        score_.assign(std::size_t(index_.size()), 0);
        for (const qsizetype at : candidates(phrase)) {
            const KnowledgeSearchEntry& e = index_.entry(at);
            double bonus = 0;
            if (phrase == e.label || phrase == e.bare || phrase == e.tokens || phrase == e.id)
                bonus = 10000 * heaviest;
            else if (retrievalBeginsWith(e.label, phrase) || retrievalBeginsWith(e.bare, phrase) || retrievalBeginsWith(e.tokens, phrase))
                bonus = 1000 * heaviest;
            double parts = 0, labelParts = 0;
            int hitTerms = 0;
            for (RetrievalTerm& term : terms_) {
                const QString& t = term.text;
                const double w = term.weight;
                while (term.cursor < term.hits.entries.size() && term.hits.entries[term.cursor] < at)
                    ++term.cursor;
                const quint8 fields = term.cursor < term.hits.entries.size() && term.hits.entries[term.cursor] == at
                    ? term.hits.fields[term.cursor]
                    : 0;
                double label = 0;
                if (t == e.label || t == e.bare)
                    label = 1000 * w;
                else if (retrievalBeginsWith(e.label, t) || retrievalBeginsWith(e.bare, t) || retrievalBeginsWith(e.compact, t))
                    label = 100 * w;
                const double within = label == 0 && (fields & (inLabel | inCompact)) ? w : 0;
                const double source = fields & inSource ? 0.5 * w : 0;
                const double text = fields & inText ? 0.75 * w : 0;
                if (label > 0 || within > 0)
                    ++hitTerms;
                double exact = 0;
                if (t == e.label || t == e.bare || t == e.tokens || t == e.id)
                    exact = 10000 * w;
                else if (retrievalBeginsWith(e.label, t) || retrievalBeginsWith(e.bare, t) || retrievalBeginsWith(e.tokens, t) || retrievalBeginsWith(e.compact, t))
                    exact = 1000 * w;
                parts += within + source + text;
                labelParts += label;
                const double termScore = exact + label + within + source + text;
                if (termScore > 0) {
                    RetrievalSeedKey key{termScore, e.degree, e.labelLength, nodes_.at(at).id};
                    if (!term.bestKey || retrievalKeyFirst(key, *term.bestKey)) {
                        term.bestKey = std::move(key);
                        term.bestEntry = at;
                    }
                }
            }
            double total = bonus + parts;
            if (labelParts > 0) {
                const double share = double(hitTerms) / k;
                total += labelParts * (share * share);
            }
            if (total > 0) {
                scored_.push_back({at, total});
                score_[std::size_t(at)] = total;
            }
        }
        // The seeds are taken from the top of the list down to a share of the best score, so only that
        // part is put in order.
        double best = 0;
        for (const RetrievalScored& entry : scored_)
            best = std::max(best, entry.score);
        std::erase_if(scored_, [best](const RetrievalScored& entry) { return entry.score < KnowledgeRetriever::seedRatio * best; });
        std::sort(scored_.begin(), scored_.end(), [this](const RetrievalScored& a, const RetrievalScored& b) {
            if (a.score != b.score)
                return a.score > b.score;
            const KnowledgeNode& x = nodes_.at(a.entry);
            const KnowledgeNode& y = nodes_.at(b.entry);
            if (x.label.size() != y.label.size())
                return x.label.size() < y.label.size();
            return x.id < y.id;
        });
    }

    void chooseSeeds()
    {
        if (scored_.empty())
            return;
        QSet<QString> labels;
        const auto take = [&](qsizetype entry) {
            seeds_.append(entry);
            labels.insert(index_.entry(entry).label);
        };
        const double best = scored_.front().score;
        for (const RetrievalScored& entry : scored_) {
            if (seeds_.size() == KnowledgeRetriever::maxSeeds)
                break;
            if (!seeds_.isEmpty() && entry.score < KnowledgeRetriever::seedRatio * best)
                break;
            if (!labels.contains(index_.entry(entry.entry).label))
                take(entry.entry);
        }
        std::vector<const RetrievalTerm*> bests;
        for (const RetrievalTerm& term : terms_)
            if (term.bestKey)
                bests.push_back(&term);
        std::sort(bests.begin(), bests.end(), [](const RetrievalTerm* a, const RetrievalTerm* b) {
            if (retrievalKeyFirst(*a->bestKey, *b->bestKey))
                return true;
            if (retrievalKeyFirst(*b->bestKey, *a->bestKey))
                return false;
            return a->text < b->text;
        });
        for (const RetrievalTerm* term : bests)
            if (!seeds_.contains(term->bestEntry) && !labels.contains(index_.entry(term->bestEntry).label))
                take(term->bestEntry);
    }

    bool expands(qsizetype node) const
    {
        return isSeed_[std::size_t(node)] || index_.entry(node).degree < index_.hubThreshold();
    }

    qsizetype otherEnd(qsizetype edge, qsizetype node) const
    {
        const qsizetype source = index_.edgeSource(edge);
        return source == node ? index_.edgeTarget(edge) : source;
    }

    void reach(qsizetype node, qsizetype depth, qsizetype parent, qsizetype edge)
    {
        distance_[std::size_t(node)] = depth;
        reached_.push_back(node);
        if (parent < 0)
            return;
        parent_[std::size_t(node)] = parent;
        used_[std::size_t(edge)] = 1;
        hops_.push_back({edge, depth, node});
    }

    void walkBreadthFirst(int depth)
    {
        std::vector<qsizetype> frontier(seeds_.begin(), seeds_.end());
        for (const qsizetype seed : frontier)
            if (distance_[std::size_t(seed)] < 0)
                reach(seed, 0, -1, -1);
        for (int level = 1; level <= depth && !frontier.empty(); ++level) {
            std::vector<qsizetype> next;
            for (const qsizetype node : frontier) {
                if (!expands(node))
                    continue;
                for (const qsizetype edge : index_.adjacency(node)) {
                    const qsizetype other = otherEnd(edge, node);
                    if (distance_[std::size_t(other)] >= 0)
                        continue;
                    reach(other, level, node, edge);
                    next.push_back(other);
                }
            }
            frontier = std::move(next);
        }
    }

    void walkDepthFirst(int depth)
    {
        std::vector<RetrievalStep> stack;
        for (auto seed = seeds_.crbegin(); seed != seeds_.crend(); ++seed)
            stack.push_back({*seed, 0, -1, -1});
        while (!stack.empty()) {
            const RetrievalStep step = stack.back();
            stack.pop_back();
            if (distance_[std::size_t(step.node)] >= 0 || step.depth > depth)
                continue;
            reach(step.node, step.depth, step.parent, step.edge);
            if (!expands(step.node))
                continue;
            const QList<qsizetype>& edges = index_.adjacency(step.node);
            for (auto edge = edges.crbegin(); edge != edges.crend(); ++edge) {
                const qsizetype other = otherEnd(*edge, step.node);
                if (distance_[std::size_t(other)] < 0)
                    stack.push_back({other, step.depth + 1, step.node, *edge});
            }
        }
    }

    qsizetype seedRank(qsizetype node) const
    {
        const qsizetype rank = seeds_.indexOf(node);
        return rank < 0 ? seeds_.size() : rank;
    }

    void assemble()
    {
        std::vector<qsizetype> rank(std::size_t(index_.size()), seeds_.size());
        for (qsizetype i = 0; i < seeds_.size(); ++i)
            rank[std::size_t(seeds_.at(i))] = std::min(rank[std::size_t(seeds_.at(i))], i);
        const auto nodeFirst = [&](qsizetype a, qsizetype b) {
            const std::size_t x = std::size_t(a), y = std::size_t(b);
            if (rank[x] != rank[y])
                return rank[x] < rank[y];
            if (distance_[x] != distance_[y])
                return distance_[x] < distance_[y];
            if (score_[x] != score_[y])
                return score_[x] > score_[y];
            const KnowledgeSearchEntry& p = index_.entry(a);
            const KnowledgeSearchEntry& q = index_.entry(b);
            if (p.degree != q.degree)
                return p.degree > q.degree;
            if (p.labelLength != q.labelLength)
                return p.labelLength < q.labelLength;
            return nodes_.at(a).id < nodes_.at(b).id;
        };
        std::vector<qsizetype> kept = reached_;
        const std::size_t keep = std::min<std::size_t>(kept.size(), KnowledgeRetriever::maxNodes);
        std::partial_sort(kept.begin(), kept.begin() + qsizetype(keep), kept.end(), nodeFirst);
        kept.resize(keep);
        std::vector<char> isKept(std::size_t(index_.size()), 0);
        for (const qsizetype node : kept)
            isKept[std::size_t(node)] = 1;

        for (const qsizetype seed : seeds_)
            trace_.seeds.append(nodes_.at(seed).id);
        for (const qsizetype at : kept) {
            const KnowledgeNode& node = nodes_.at(at);
            const qsizetype parent = parent_[std::size_t(at)];
            trace_.nodes.append(KnowledgeTraceNode{
                .id = node.id,
                .label = node.label,
                .kind = node.kind,
                .distance = distance_[std::size_t(at)],
                .sourceFile = node.sourceFile,
                .line = node.line,
                .score = score_[std::size_t(at)],
                .parent = parent < 0 ? std::nullopt : std::optional<QString>(nodes_.at(parent).id),
            });
        }

        // Completion among the kept nodes alone gives exactly the completing hops whose ends are both
        // kept, in the same order: an edge marked used concerns that edge only.
        std::vector<qsizetype> byId = kept;
        std::sort(byId.begin(), byId.end(), [this](qsizetype a, qsizetype b) { return nodes_.at(a).id < nodes_.at(b).id; });
        for (const qsizetype node : byId) {
            for (const qsizetype edge : index_.adjacency(node)) {
                const qsizetype other = otherEnd(edge, node);
                if (used_[std::size_t(edge)] || !isKept[std::size_t(other)])
                    continue;
                used_[std::size_t(edge)] = 1;
                hops_.push_back({edge, std::max(distance_[std::size_t(node)], distance_[std::size_t(other)]), -1});
            }
        }
        for (const RetrievalHop& hop : hops_) {
            if (!isKept[std::size_t(index_.edgeSource(hop.edge))] || !isKept[std::size_t(index_.edgeTarget(hop.edge))])
                continue;
            const KnowledgeEdge& edge = graph_.edges().at(hop.edge);
            trace_.hops.append(KnowledgeHop{
                .source = edge.source,
                .target = edge.target,
                .relation = edge.relation,
                .depth = hop.depth,
                .confidence = edge.confidence,
                .reached = hop.reached < 0 ? std::nullopt : std::optional<QString>(nodes_.at(hop.reached).id),
            });
        }

        std::vector<qsizetype> candidates;
        for (const qsizetype at : kept) {
            const KnowledgeNode& node = nodes_.at(at);
            if (score_[std::size_t(at)] > 0 && node.sourceFile
                && (!node.rationale.isEmpty() || (node.kind != KnowledgeNodeKind::page && node.kind != KnowledgeNodeKind::heading)))
                candidates.push_back(at);
        }
        std::sort(candidates.begin(), candidates.end(), [&](qsizetype a, qsizetype b) {
            const std::size_t x = std::size_t(a), y = std::size_t(b);
            if (rank[x] != rank[y])
                return rank[x] < rank[y];
            if (score_[x] != score_[y])
                return score_[x] > score_[y];
            if (distance_[x] != distance_[y])
                return distance_[x] < distance_[y];
            return nodes_.at(a).id < nodes_.at(b).id;
        });
        for (std::size_t i = 0; i < candidates.size() && i < std::size_t(KnowledgeRetriever::maxEvidence); ++i)
            trace_.evidence.append(evidence(candidates[i], qsizetype(i) + 1));
        trace_.visited = qsizetype(reached_.size());
    }

    KnowledgeEvidence evidence(qsizetype at, qsizetype rank) const
    {
        const KnowledgeNode& node = nodes_.at(at);
        QList<QString> via;
        for (qsizetype step = at; step >= 0; step = parent_[std::size_t(step)])
            via.prepend(nodes_.at(step).id);
        const QString& text = node.rationale;
        QString excerpt = text;
        bool truncated = false;
        if (text.size() > KnowledgeRetriever::excerptLength) {
            const qsizetype lineFeed = text.lastIndexOf(QLatin1Char('\n'), KnowledgeRetriever::excerptLength);
            qsizetype cut = lineFeed > KnowledgeRetriever::excerptLength / 2 ? lineFeed : KnowledgeRetriever::excerptLength;
            // Half a character is no text, and would not survive being written as UTF-8.
            if (text.at(cut - 1).isHighSurrogate())
                --cut;
            while (cut > 0 && isKnowledgeSpace(text.at(cut - 1)))
                --cut;
            excerpt = text.left(cut);
            truncated = true;
        }
        const QString haystack = (node.label + QLatin1Char('\n') + text + QLatin1Char('\n') + node.sourceFile.value_or(QString())).toLower();
        QList<QString> found;
        for (const QString& term : trace_.terms)
            if (haystack.contains(term))
                found.append(term);
        return KnowledgeEvidence{
            .rank = rank,
            .nodeId = node.id,
            .label = node.label,
            .kind = node.kind,
            .sourceFile = node.sourceFile.value_or(QString()),
            .line = node.line,
            .endLine = node.endLine,
            .excerpt = excerpt,
            .truncated = truncated,
            .terms = found,
            .via = via,
        };
    }

    const KnowledgeGraph& graph_;
    KnowledgeSearchIndex& index_;
    const KnowledgeTermFinder& find_;
    const QList<KnowledgeNode>& nodes_;
    KnowledgeTrace trace_;
    std::vector<RetrievalTerm> terms_;
    QHash<QString, KnowledgeTermHits> hits_;
    // The scored entries down to the seed ratio of the best score, in the ranked order.
    std::vector<RetrievalScored> scored_;
    std::vector<double> score_;
    QList<qsizetype> seeds_;
    std::vector<qsizetype> distance_;
    std::vector<qsizetype> parent_;
    std::vector<char> used_;
    std::vector<char> isSeed_;
    std::vector<qsizetype> reached_;
    std::vector<RetrievalHop> hops_;
};

} // namespace

KnowledgeTrace searchKnowledgeGraph(const KnowledgeGraph& graph, KnowledgeSearchIndex& index, const QString& question,
                                    int depth, KnowledgeTraversal traversal, const KnowledgeTermFinder& find)
{
    return KnowledgeSearchRun(graph, index, find).run(question, depth, traversal);
}

} // namespace detail

KnowledgeTrace KnowledgeRetriever::search(const std::shared_ptr<const KnowledgeGraph>& graph, const QString& question,
                                          int depth, KnowledgeTraversal traversal)
{
    const std::shared_ptr<detail::KnowledgeSearchIndex> index = detail::KnowledgeSearchIndex::of(graph);
    static const detail::KnowledgeTermFinder joinedTexts = [](const detail::KnowledgeSearchIndex& index, const QString& term) {
        return index.find(term);
    };
    return detail::searchKnowledgeGraph(*graph, *index, question, depth, traversal, joinedTexts);
}

} // namespace varnel::knowledge_graph
