#include "knowledge_graph/retrieval/knowledge_retriever.h"

#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace varnel::knowledge_graph {

namespace detail {

namespace {

// How good one entry is for one term; the better key orders first, its last tie-break the node id.
struct RetrievalSeedKey {
    double score = 0;
    qsizetype degree = 0;
    qsizetype labelLength = 0;
    qsizetype entry = -1;
};

// Texts as views that compare in place: scoring compares every candidate's forms with every term, and
// most differ at the first character or in length.
std::u16string_view retrievalView(QStringView text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()));
}

// One of an entry's forms and its first character, which the entry keeps beside it.
struct RetrievalForm {
    std::u16string_view text;
    char16_t head;
};

bool retrievalBeginsWith(const RetrievalForm& form, std::u16string_view prefix)
{
    return form.text.size() >= prefix.size()
        && (prefix.empty()
            || (form.head == prefix[0] && std::memcmp(form.text.data(), prefix.data(), prefix.size() * sizeof(char16_t)) == 0));
}

bool retrievalEquals(std::u16string_view text, const RetrievalForm& form)
{
    return text.size() == form.text.size() && retrievalBeginsWith(form, text);
}

// An entry's forms.
struct RetrievalForms {
    RetrievalForm label, bare, tokens, compact, id;
    explicit RetrievalForms(const KnowledgeSearchEntry& e)
        : label{retrievalView(e.label()), e.heads[0]}, bare{retrievalView(e.bare()), e.heads[1]},
          tokens{retrievalView(e.tokens), e.heads[2]}, compact{retrievalView(e.compact()), e.heads[3]},
          id{retrievalView(e.id), e.heads[4]}
    {
    }
};

struct RetrievalTerm {
    QString text;
    std::u16string_view view;
    double weight = 0;
    KnowledgeTermHits hits;
    // The next of `hits` not yet passed while walking the entries in order.
    std::size_t cursor = 0;
    std::optional<RetrievalSeedKey> bestKey;
};

struct RetrievalScored {
    qsizetype entry;
    double score;
};

// One hop of the walk or of the completion (`reached` -1), by edge index, with the positions of the
// edge's two ends. A hop of the walk holds instead, until the search knows which nodes it keeps, where
// the edge stands in the first end's adjacency: only the hops between kept nodes need their edges.
struct RetrievalHop {
    qint32 edge;
    qint32 depth;
    qint32 reached;
    qint32 first;
    qint32 second;
};

// `link`: where the edge from the parent stands in the parent's adjacency.
struct RetrievalStep {
    qint32 node, depth, parent, link;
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
        seedRank_.assign(n, qint32(seeds_.size()));
        for (qsizetype i = seeds_.size() - 1; i >= 0; --i)
            seedRank_[std::size_t(seeds_.at(i))] = qint32(i);
        if (traversal == KnowledgeTraversal::bfs)
            walkBreadthFirst(int(trace_.depth));
        else
            walkDepthFirst(int(trace_.depth));
        assemble();
        return trace_;
    }

private:
    bool keyFirst(const RetrievalSeedKey& a, const RetrievalSeedKey& b) const
    {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.degree != b.degree)
            return a.degree > b.degree;
        if (a.labelLength != b.labelLength)
            return a.labelLength < b.labelLength;
        return nodes_.at(a.entry).id < nodes_.at(b.entry).id;
    }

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
        for (RetrievalTerm& term : terms_)
            term.view = retrievalView(term.text);
    }

    // Only entries that hold some term in a text, or whose id is a term or the phrase, can score.
    std::vector<qsizetype> candidates(const QString& phrase) const
    {
        std::vector<char> marked(std::size_t(index_.size()), 0);
        for (const RetrievalTerm& term : terms_) {
            for (const qsizetype entry : term.hits.entries)
                marked[std::size_t(entry)] = 1;
            for (const qsizetype entry : index_.entriesWithId(term.text))
                marked[std::size_t(entry)] = 1;
        }
        for (const qsizetype entry : index_.entriesWithId(phrase))
            marked[std::size_t(entry)] = 1;
        std::vector<qsizetype> out;
        for (std::size_t i = 0; i < marked.size(); ++i)
            if (marked[i])
                out.push_back(qsizetype(i));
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
        const QString phraseText = texts.join(QLatin1Char(' '));
        const std::u16string_view phrase = retrievalView(phraseText);
        const double k = double(terms_.size());
        score_.assign(std::size_t(index_.size()), 0);
        for (const qsizetype at : candidates(phraseText)) {
            const KnowledgeSearchEntry& entry = index_.entry(at);
            const RetrievalForms e(entry);
            double bonus = 0;
            if (retrievalEquals(phrase, e.label) || retrievalEquals(phrase, e.bare) || retrievalEquals(phrase, e.tokens) || retrievalEquals(phrase, e.id))
                bonus = 10000 * heaviest;
            else if (retrievalBeginsWith(e.label, phrase) || retrievalBeginsWith(e.bare, phrase) || retrievalBeginsWith(e.tokens, phrase))
                bonus = 1000 * heaviest;
            double parts = 0, labelParts = 0;
            int hitTerms = 0;
            for (RetrievalTerm& term : terms_) {
                const std::u16string_view t = term.view;
                const double w = term.weight;
                while (term.cursor < term.hits.entries.size() && term.hits.entries[term.cursor] < at)
                    ++term.cursor;
                const quint8 fields = term.cursor < term.hits.entries.size() && term.hits.entries[term.cursor] == at
                    ? term.hits.fields[term.cursor]
                    : 0;
                double label = 0;
                if (retrievalEquals(t, e.label) || retrievalEquals(t, e.bare))
                    label = 1000 * w;
                else if (retrievalBeginsWith(e.label, t) || retrievalBeginsWith(e.bare, t) || retrievalBeginsWith(e.compact, t))
                    label = 100 * w;
                const double within = label == 0 && (fields & (inLabel | inCompact)) ? w : 0;
                const double source = fields & inSource ? 0.5 * w : 0;
                const double text = fields & inText ? 0.75 * w : 0;
                if (label > 0 || within > 0)
                    ++hitTerms;
                double exact = 0;
                if (retrievalEquals(t, e.label) || retrievalEquals(t, e.bare) || retrievalEquals(t, e.tokens) || retrievalEquals(t, e.id))
                    exact = 10000 * w;
                else if (retrievalBeginsWith(e.label, t) || retrievalBeginsWith(e.bare, t) || retrievalBeginsWith(e.tokens, t) || retrievalBeginsWith(e.compact, t))
                    exact = 1000 * w;
                parts += within + source + text;
                labelParts += label;
                const double termScore = exact + label + within + source + text;
                if (termScore > 0) {
                    const RetrievalSeedKey key{termScore, index_.degree(at), entry.labelLength, at};
                    if (!term.bestKey || keyFirst(key, *term.bestKey))
                        term.bestKey = key;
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
        // part can matter.
        for (const RetrievalScored& entry : scored_)
            best_ = std::max(best_, entry.score);
        std::erase_if(scored_, [this](const RetrievalScored& entry) { return entry.score < KnowledgeRetriever::seedRatio * best_; });
    }

    // The ranked order of the scored list: score, then label length, then id. A total order, so the
    // first places put in order by a partial sort are those of the full sort.
    bool rankedFirst(const RetrievalScored& a, const RetrievalScored& b) const
    {
        if (a.score != b.score)
            return a.score > b.score;
        const KnowledgeNode& x = nodes_.at(a.entry);
        const KnowledgeNode& y = nodes_.at(b.entry);
        if (x.label.size() != y.label.size())
            return x.label.size() < y.label.size();
        return x.id < y.id;
    }

    void chooseSeeds()
    {
        if (scored_.empty())
            return;
        QSet<QStringView> labels;
        const auto take = [&](qsizetype entry) {
            seeds_.append(entry);
            labels.insert(index_.entry(entry).label());
        };
        // The walk down the ranked list rarely goes past a few entries (it stops at 3 seeds), so the
        // list is put in order a stretch at a time, as far as the walk reaches.
        const auto ranked = [this](const RetrievalScored& a, const RetrievalScored& b) { return rankedFirst(a, b); };
        std::size_t sorted = 0;
        for (std::size_t i = 0; i < scored_.size(); ++i) {
            if (i == sorted) {
                sorted = std::min(scored_.size(), std::max<std::size_t>(16, 2 * sorted));
                std::partial_sort(scored_.begin() + qsizetype(i), scored_.begin() + qsizetype(sorted), scored_.end(), ranked);
            }
            const RetrievalScored& entry = scored_[i];
            if (seeds_.size() == KnowledgeRetriever::maxSeeds)
                break;
            if (!seeds_.isEmpty() && entry.score < KnowledgeRetriever::seedRatio * best_)
                break;
            if (!labels.contains(index_.entry(entry.entry).label()))
                take(entry.entry);
        }
        std::vector<const RetrievalTerm*> bests;
        for (const RetrievalTerm& term : terms_)
            if (term.bestKey)
                bests.push_back(&term);
        std::sort(bests.begin(), bests.end(), [this](const RetrievalTerm* a, const RetrievalTerm* b) {
            if (keyFirst(*a->bestKey, *b->bestKey))
                return true;
            if (keyFirst(*b->bestKey, *a->bestKey))
                return false;
            return a->text < b->text;
        });
        for (const RetrievalTerm* term : bests)
            if (!seeds_.contains(term->bestKey->entry) && !labels.contains(index_.entry(term->bestKey->entry).label()))
                take(term->bestKey->entry);
    }

    bool expands(qint32 node) const { return seedRank_[std::size_t(node)] < seeds_.size() || !index_.isHub(node); }

    void reach(qint32 node, qint32 depth, qint32 parent, qint32 link)
    {
        distance_[std::size_t(node)] = qint8(depth);
        reached_.push_back(node);
        if (parent < 0)
            return;
        parent_[std::size_t(node)] = parent;
        hops_.push_back({link, depth, node, parent, node});
    }

    void walkBreadthFirst(int depth)
    {
        std::vector<qint32> frontier(seeds_.begin(), seeds_.end());
        for (const qint32 seed : frontier)
            if (distance_[std::size_t(seed)] < 0)
                reach(seed, 0, -1, -1);
        std::vector<qint32> next;
        for (int level = 1; level <= depth && !frontier.empty(); ++level) {
            next.clear();
            for (const qint32 node : frontier) {
                if (!expands(node))
                    continue;
                const std::span<const quint32> others = index_.neighbours(node);
                for (std::size_t link = 0; link < others.size(); ++link) {
                    const qint32 other = qint32(others[link]);
                    if (distance_[std::size_t(other)] >= 0)
                        continue;
                    reach(other, level, node, qint32(link));
                    next.push_back(other);
                }
            }
            std::swap(frontier, next);
        }
    }

    void walkDepthFirst(int depth)
    {
        std::vector<RetrievalStep> stack;
        for (auto seed = seeds_.crbegin(); seed != seeds_.crend(); ++seed)
            stack.push_back({qint32(*seed), 0, -1, -1});
        while (!stack.empty()) {
            const RetrievalStep step = stack.back();
            stack.pop_back();
            if (distance_[std::size_t(step.node)] >= 0)
                continue;
            reach(step.node, step.depth, step.parent, step.link);
            // A step deeper than the depth would be passed over when popped, so it is not pushed.
            if (step.depth == depth || !expands(step.node))
                continue;
            const std::span<const quint32> others = index_.neighbours(step.node);
            for (std::size_t link = others.size(); link-- > 0;)
                if (distance_[others[link]] < 0)
                    stack.push_back({qint32(others[link]), step.depth + 1, step.node, qint32(link)});
        }
    }

    void assemble()
    {
        const std::vector<qint32>& rank = seedRank_;
        const auto nodeFirst = [&](qsizetype a, qsizetype b) {
            const std::size_t x = std::size_t(a), y = std::size_t(b);
            if (rank[x] != rank[y])
                return rank[x] < rank[y];
            if (distance_[x] != distance_[y])
                return distance_[x] < distance_[y];
            if (score_[x] != score_[y])
                return score_[x] > score_[y];
            if (index_.degree(a) != index_.degree(b))
                return index_.degree(a) > index_.degree(b);
            if (index_.entry(a).labelLength != index_.entry(b).labelLength)
                return index_.entry(a).labelLength < index_.entry(b).labelLength;
            return nodes_.at(a).id < nodes_.at(b).id;
        };
        std::vector<qint32> kept = reached_;
        const std::size_t keep = std::min<std::size_t>(kept.size(), KnowledgeRetriever::maxNodes);
        std::partial_sort(kept.begin(), kept.begin() + qsizetype(keep), kept.end(), nodeFirst);
        kept.resize(keep);
        std::vector<char> isKept(std::size_t(index_.size()), 0);
        for (const qint32 node : kept)
            isKept[std::size_t(node)] = 1;

        for (const qsizetype seed : seeds_)
            trace_.seeds.append(nodes_.at(seed).id);
        for (const qint32 at : kept) {
            const KnowledgeNode& node = nodes_.at(at);
            const qint32 parent = parent_[std::size_t(at)];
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

        // The walk's hops between kept nodes get their edges; the others are left out below. Only
        // edges between kept nodes matter to the completion, so those are all it needs marked used.
        for (RetrievalHop& hop : hops_) {
            if (!isKept[std::size_t(hop.first)] || !isKept[std::size_t(hop.second)])
                continue;
            hop.edge = qint32(graph_.adjacencyAt(hop.first).at(hop.edge));
            used_[std::size_t(hop.edge)] = 1;
        }

        // Completion among the kept nodes alone gives exactly the completing hops whose ends are both
        // kept, in the same order: an edge marked used concerns that edge only.
        std::vector<qint32> byId = kept;
        std::sort(byId.begin(), byId.end(), [this](qint32 a, qint32 b) { return nodes_.at(a).id < nodes_.at(b).id; });
        for (const qint32 node : byId) {
            const std::span<const quint32> others = index_.neighbours(node);
            const QList<qsizetype>& edges = graph_.adjacencyAt(node);
            for (std::size_t link = 0; link < others.size(); ++link) {
                const qint32 other = qint32(others[link]);
                if (!isKept[std::size_t(other)])
                    continue;
                const qsizetype edge = edges.at(qsizetype(link));
                if (used_[std::size_t(edge)])
                    continue;
                used_[std::size_t(edge)] = 1;
                hops_.push_back({qint32(edge), std::max(distance_[std::size_t(node)], distance_[std::size_t(other)]), -1, node, other});
            }
        }
        for (const RetrievalHop& hop : hops_) {
            if (!isKept[std::size_t(hop.first)] || !isKept[std::size_t(hop.second)])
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

        std::vector<qint32> candidates;
        for (const qint32 at : kept) {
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
        // The terms in the lower-cased label, line feed, text, line feed and source file. Lower-casing
        // maps each character on its own and a term holds no line feed, so a term is in that text
        // exactly when it is in the lower-cased label, text or source file: the hits say which.
        QList<QString> found;
        for (const RetrievalTerm& term : terms_) {
            const auto& entries = term.hits.entries;
            const auto hit = std::lower_bound(entries.begin(), entries.end(), at);
            if (hit != entries.end() && *hit == at && (term.hits.fields[std::size_t(hit - entries.begin())] & (inLabel | inText | inSource)))
                found.append(term.text);
        }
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
    // The best score, the first of the ranked list.
    double best_ = 0;
    std::vector<double> score_;
    QList<qsizetype> seeds_;
    // By node position: the distance (-1 until reached; at most 6), the parent (-1 for none) and the
    // seed rank (the number of seeds for a node that is no seed).
    std::vector<qint8> distance_;
    std::vector<qint32> parent_;
    std::vector<qint32> seedRank_;
    std::vector<char> used_;
    std::vector<qint32> reached_;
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
    static const detail::KnowledgeTermFinder indexRuns = [](const detail::KnowledgeSearchIndex& index, const QString& term) {
        return index.find(term);
    };
    return detail::searchKnowledgeGraph(*graph, *index, question, depth, traversal, indexRuns);
}

} // namespace varnel::knowledge_graph
