#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnel::knowledge_graph::detail {

namespace {

// True for the ASCII characters that are neither letters nor digits: no term holds one, so runs end
// at them.
constexpr std::array<bool, 128> searchRunBreaks = [] {
    std::array<bool, 128> breaks{};
    for (int c = 0; c < 128; ++c)
        breaks[std::size_t(c)] = !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return breaks;
}();

bool breaksSearchRun(char16_t c) { return c < 128 && searchRunBreaks[c]; }

// A run's characters and pairs of adjacent characters, hashed to one bit each in two 64-bit sets: a run
// can hold a term only when its sets hold all of the term's bits.
KnowledgeRunMask searchRunMask(QStringView run)
{
    KnowledgeRunMask mask;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const quint32 c = run[i].unicode();
        mask.chars |= quint64(1) << ((c * 0x9e3779b1u) >> 26);
        if (i + 1 < run.size())
            mask.pairs |= quint64(1) << ((((c << 16) | run[i + 1].unicode()) * 0x85ebca77u) >> 26);
    }
    return mask;
}

// Characters whose lower case is themselves: Hangul syllables, CJK ideographs, general punctuation and
// the CJK symbols and punctuation block (a test checks every one of them against QString::toLower).
bool isSearchCaseless(char16_t c)
{
    return (c >= 0xac00 && c <= 0xd7a3) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0x2000 && c <= 0x206f)
        || (c >= 0x3000 && c <= 0x303f);
}

bool isAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The letters-and-digits words of lower-cased labels, kept one after another, and the labels' tokens.
struct SearchLabelWords {
    std::u16string text;
    // Where each word begins in `text`, and its length.
    std::vector<std::pair<quint32, quint32>> spans;

    void add(QStringView word, QString& tokens)
    {
        if (!tokens.isEmpty())
            tokens.append(QLatin1Char(' '));
        tokens.append(word);
        spans.emplace_back(quint32(text.size()), quint32(word.size()));
        text.append(word.utf16(), std::size_t(word.size()));
    }

    // Adds the label's words and gives its tokens. An ASCII label is split by hand, since its only
    // letters and digits are ASCII ones; any other goes through the word pattern.
    QString addLabel(const QString& label)
    {
        QString tokens;
        if (!isAsciiText(label)) {
            for (const QString& word : KnowledgeQueryTerms::words(label))
                add(word, tokens);
            return tokens;
        }
        qsizetype begin = -1;
        for (qsizetype i = 0; i <= label.size(); ++i) {
            const bool letter = i < label.size() && QChar::isLetterOrNumber(label.at(i).unicode());
            if (letter && begin < 0)
                begin = i;
            else if (!letter && begin >= 0) {
                if (begin == 0 && i == label.size()) {
                    // One word that is the whole label: its tokens are the label itself.
                    QString none;
                    add(label, none);
                    return label;
                }
                add(QStringView(label).mid(begin, i - begin), tokens);
                begin = -1;
            }
        }
        return tokens;
    }
};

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

namespace {

// True when some character has a case other than an ASCII capital. Written so that the compiler can
// vectorise it, as it reads every text of the graph.
bool hasSearchCase(const char16_t* chars, qsizetype size)
{
    bool cased = false;
    for (qsizetype i = 0; i < size; ++i)
        cased |= chars[i] >= 0x80 && !isSearchCaseless(chars[i]);
    return cased;
}

void lowerSearchAscii(const char16_t* from, qsizetype size, char16_t* to)
{
    for (qsizetype i = 0; i < size; ++i)
        to[i] = char16_t(from[i] + (char16_t(from[i] - u'A') < 26 ? u'a' - u'A' : 0));
}

} // namespace

QString knowledgeSearchLower(const QString& text)
{
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    if (hasSearchCase(chars, text.size()))
        return text.toLower();
    QString out(text.size(), Qt::Uninitialized);
    lowerSearchAscii(chars, text.size(), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

// Collects the distinct runs of the entries' texts and where each occurs, entry after entry.
class KnowledgeSearchIndex::RunBuilder {
public:
    explicit RunBuilder(KnowledgeSearchIndex& index) : index_(index) { slots_.assign(std::size_t(1) << slotBits_, 0); }

    void add(QStringView text, quint32 entry, quint8 field)
    {
        const char16_t* chars = text.utf16();
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            while (at < size && breaksSearchRun(chars[at]))
                ++at;
            const qsizetype begin = at;
            quint64 hash = 0xcbf29ce484222325u;
            while (at < size && !breaksSearchRun(chars[at])) {
                hash = (hash ^ chars[at]) * 0x100000001b3u;
                ++at;
            }
            if (at > begin)
                addRun(chars + begin, quint32(at - begin), hash, entry, field);
        }
    }

    // The runs' text, bit sets and postings, each run's postings in entry order.
    void finish()
    {
        const std::size_t runs = runs_.size();
        index_.runText_ = QString(reinterpret_cast<const QChar*>(text_.data()), qsizetype(text_.size()));
        index_.runStarts_.reserve(runs + 1);
        index_.runMasks_.reserve(runs);
        std::vector<quint32>& starts = index_.postingStarts_;
        starts.assign(runs + 1, 0);
        for (std::size_t run = 0; run < runs; ++run) {
            index_.runStarts_.push_back(runs_[run].start);
            index_.runMasks_.push_back(searchRunMask(QStringView(text_.data() + runs_[run].start, runs_[run].length)));
        }
        index_.runStarts_.push_back(quint32(text_.size()));
        for (const Posting& posting : postings_)
            ++starts[posting.run + 1];
        for (std::size_t run = 0; run < runs; ++run)
            starts[run + 1] += starts[run];
        std::vector<quint32> next(starts.begin(), starts.end() - 1);
        index_.postingEntries_.resize(postings_.size());
        index_.postingFields_.resize(postings_.size());
        for (const Posting& posting : postings_) {
            const quint32 to = next[posting.run]++;
            index_.postingEntries_[to] = posting.entry;
            index_.postingFields_[to] = posting.fields;
        }
    }

private:
    static constexpr quint32 none = quint32(-1);
    struct Run {
        quint64 hash;
        quint32 start;
        quint32 length;
        // The last entry it occurred in, the texts of that entry it occurred in, and that posting.
        quint32 entry;
        quint32 posting;
        quint8 fields;
    };
    struct Posting {
        quint32 run;
        quint32 entry;
        quint8 fields;
    };

    void addRun(const char16_t* chars, quint32 length, quint64 hash, quint32 entry, quint8 field)
    {
        Run& run = runs_[idOf(chars, length, hash)];
        if (run.entry == entry) {
            if ((run.fields & field) != field) {
                run.fields |= field;
                postings_[run.posting].fields |= field;
            }
            return;
        }
        run.entry = entry;
        run.fields = field;
        run.posting = quint32(postings_.size());
        postings_.push_back({quint32(&run - runs_.data()), entry, field});
    }

    std::size_t slotOf(quint64 hash) const { return std::size_t((hash * 0x9e3779b97f4a7c15u) >> (64 - slotBits_)); }

    // The run's number, a new one for a run not seen before. A slot holds the number plus one beside the
    // hash's upper half, so most slots that hold another run are passed over without reading it.
    quint32 idOf(const char16_t* chars, quint32 length, quint64 hash)
    {
        const std::size_t mask = slots_.size() - 1;
        const quint64 tag = hash & 0xffffffff00000000u;
        std::size_t slot = slotOf(hash);
        for (;; slot = (slot + 1) & mask) {
            const quint64 taken = slots_[slot];
            if (taken == 0)
                break;
            if ((taken & 0xffffffff00000000u) != tag)
                continue;
            const quint32 id = quint32(taken) - 1;
            const Run& run = runs_[id];
            if (run.hash == hash && run.length == length && std::equal(chars, chars + length, text_.data() + run.start))
                return id;
        }
        const quint32 id = quint32(runs_.size());
        runs_.push_back({hash, quint32(text_.size()), length, none, none, 0});
        text_.insert(text_.end(), chars, chars + length);
        slots_[slot] = tag | (id + 1);
        if (runs_.size() * 2 > slots_.size())
            grow();
        return id;
    }

    void grow()
    {
        ++slotBits_;
        slots_.assign(std::size_t(1) << slotBits_, 0);
        const std::size_t mask = slots_.size() - 1;
        for (quint32 id = 0; id < runs_.size(); ++id) {
            std::size_t slot = slotOf(runs_[id].hash);
            while (slots_[slot] != 0)
                slot = (slot + 1) & mask;
            slots_[slot] = (runs_[id].hash & 0xffffffff00000000u) | (id + 1);
        }
    }

    KnowledgeSearchIndex& index_;
    int slotBits_ = 16;
    std::vector<quint64> slots_;
    std::vector<Run> runs_;
    std::vector<char16_t> text_;
    std::vector<Posting> postings_;
};

void KnowledgeSearchIndex::Joined::reserve(std::size_t entries, qsizetype characters)
{
    starts.reserve(entries + 1);
    text.reserve(characters);
}

QStringView KnowledgeSearchIndex::Joined::append(const QString& part)
{
    const qsizetype at = text.size();
    starts.push_back(at);
    text.append(part);
    return QStringView(text).mid(at);
}

QStringView KnowledgeSearchIndex::Joined::appendLowered(const QString& part)
{
    const char16_t* chars = reinterpret_cast<const char16_t*>(part.constData());
    if (hasSearchCase(chars, part.size()))
        return append(part.toLower());
    const qsizetype at = text.size();
    starts.push_back(at);
    text.resize(at + part.size());
    lowerSearchAscii(chars, part.size(), reinterpret_cast<char16_t*>(text.data()) + at);
    return QStringView(text).mid(at);
}

KnowledgeSearchIndex::KnowledgeSearchIndex(const KnowledgeGraph& graph)
{
    const QList<KnowledgeNode>& nodes = graph.nodes();
    const std::size_t n = std::size_t(nodes.size());
    qsizetype labelSize = 0, sourceSize = 0, textSize = 0;
    for (const KnowledgeNode& node : nodes) {
        labelSize += node.label.size();
        sourceSize += node.sourceFile ? node.sourceFile->size() : 0;
        textSize += node.rationale.size();
    }
    entries_.reserve(n);
    linkStarts_.reserve(n + 1);
    links_.reserve(std::size_t(graph.edges().size()) * 2);
    // The positions of each edge's two ends, in the order met.
    std::vector<quint32> edgeEnds(std::size_t(graph.edges().size()) * 2, quint32(-1));
    labels_.reserve(n, labelSize);
    compacts_.reserve(n, labelSize);
    sources_.reserve(n, sourceSize);
    texts_.reserve(n, textSize);
    SearchLabelWords words;
    RunBuilder runs(*this);
    for (std::size_t at = 0; at < n; ++at) {
        const KnowledgeNode& node = nodes[qsizetype(at)];
        KnowledgeSearchEntry entry;
        entry.label = knowledgeSearchLower(node.label);
        entry.bare = entry.label.endsWith(QStringLiteral("()")) ? entry.label.chopped(2) : entry.label;
        entry.tokens = words.addLabel(entry.label);
        entry.compact = withoutSpace(entry.label);
        entry.id = knowledgeSearchLower(node.id);
        // Every accepted edge joins two different nodes and is listed once in the adjacency of each.
        const QList<qsizetype>& edges = graph.adjacency(node.id);
        linkStarts_.push_back(quint32(links_.size()));
        for (const qsizetype edge : edges) {
            links_.push_back({quint32(edge), 0});
            quint32* ends = &edgeEnds[std::size_t(2 * edge)];
            ends[ends[0] == quint32(-1) ? 0 : 1] = quint32(at);
        }
        entry.degree = edges.size();
        entry.labelLength = node.label.size();
        const auto head = [](const QString& form) { return form.isEmpty() ? char16_t(0) : form.front().unicode(); };
        entry.heads = {head(entry.label), head(entry.bare), head(entry.tokens), head(entry.compact), head(entry.id)};
        const QStringView label = labels_.append(entry.label);
        const QStringView compact = compacts_.append(entry.compact);
        const QStringView source = node.sourceFile ? sources_.appendLowered(*node.sourceFile) : sources_.append({});
        const QStringView text = texts_.appendLowered(node.rationale);
        // Most labels hold no white space, and then the compact label's runs are the label's.
        if (compact.size() == label.size()) {
            runs.add(label, quint32(at), inLabel | inCompact);
        } else {
            runs.add(label, quint32(at), inLabel);
            runs.add(compact, quint32(at), inCompact);
        }
        runs.add(source, quint32(at), inSource);
        runs.add(text, quint32(at), inText);
        entries_.push_back(std::move(entry));
    }
    for (Joined* joined : {&labels_, &compacts_, &sources_, &texts_})
        joined->starts.push_back(joined->text.size());
    linkStarts_.push_back(quint32(links_.size()));
    for (std::size_t at = 0; at < n; ++at) {
        for (quint32 i = linkStarts_[at]; i < linkStarts_[at + 1]; ++i) {
            const quint32* ends = &edgeEnds[std::size_t(links_[i].edge) * 2];
            links_[i].other = ends[0] == quint32(at) ? ends[1] : ends[0];
        }
    }
    runs.finish();

    labelWordText_ = std::move(words.text);
    labelWords_.reserve(words.spans.size());
    for (const auto& [start, length] : words.spans)
        labelWords_.emplace_back(labelWordText_.data() + start, length);
    std::sort(labelWords_.begin(), labelWords_.end());
    labelWords_.erase(std::unique(labelWords_.begin(), labelWords_.end()), labelWords_.end());

    byId_.resize(n);
    for (std::size_t at = 0; at < n; ++at)
        byId_[at] = quint32(at);
    const auto idOf = [this](quint32 at) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(entries_[at].id.constData()), std::size_t(entries_[at].id.size()));
    };
    std::sort(byId_.begin(), byId_.end(), [&](quint32 a, quint32 b) {
        const int order = idOf(a).compare(idOf(b));
        return order != 0 ? order < 0 : a < b;
    });

    std::vector<qsizetype> degrees;
    degrees.reserve(n);
    for (const KnowledgeSearchEntry& entry : entries_)
        degrees.push_back(entry.degree);
    if (!degrees.empty()) {
        std::sort(degrees.begin(), degrees.end());
        hubThreshold_ = std::max<qsizetype>(50, degrees[std::size_t(std::floor(double(n) * 0.99))]);
    }
    hubs_.reserve(n);
    for (const KnowledgeSearchEntry& entry : entries_)
        hubs_.push_back(entry.degree >= hubThreshold_);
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
    const std::u16string_view prefix(reinterpret_cast<const char16_t*>(stem.constData()), std::size_t(stem.size()));
    for (auto it = std::lower_bound(labelWords_.begin(), labelWords_.end(), prefix);
         it != labelWords_.end() && it->starts_with(prefix); ++it)
        if (it->size() == prefix.size() || it->size() >= prefix.size() + 2)
            return true;
    return false;
}

QList<qsizetype> KnowledgeSearchIndex::entriesWithId(const QString& id) const
{
    const auto first = std::partition_point(byId_.begin(), byId_.end(), [&](quint32 at) { return entries_[at].id < id; });
    QList<qsizetype> out;
    for (auto it = first; it != byId_.end() && entries_[*it].id == id; ++it)
        out.append(qsizetype(*it));
    return out;
}

KnowledgeTermHits KnowledgeSearchIndex::find(const QString& term) const
{
    if (term.isEmpty() || std::any_of(term.begin(), term.end(), [](QChar c) { return breaksSearchRun(c.unicode()); }))
        return findPlainly(term);
    const KnowledgeRunMask mask = searchRunMask(term);
    const quint32 length = quint32(term.size());
    std::vector<quint32> holding;
    const std::size_t runs = runMasks_.size();
    for (std::size_t at = 0; at < runs; ++at)
        if (runMasks_[at].holds(mask) && runStarts_[at + 1] - runStarts_[at] >= length && run(at).contains(term))
            holding.push_back(quint32(at));

    KnowledgeTermHits hits;
    if (holding.size() == 1) {
        const quint32 begin = postingStarts_[holding.front()], end = postingStarts_[holding.front() + 1];
        hits.entries.assign(postingEntries_.begin() + begin, postingEntries_.begin() + end);
        hits.fields.assign(postingFields_.begin() + begin, postingFields_.begin() + end);
        return hits;
    }
    std::vector<quint8> fields(entries_.size(), 0);
    for (const quint32 at : holding)
        for (quint32 posting = postingStarts_[at]; posting < postingStarts_[at + 1]; ++posting)
            fields[postingEntries_[posting]] |= postingFields_[posting];
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]) {
            hits.entries.push_back(qsizetype(i));
            hits.fields.push_back(fields[i]);
        }
    }
    return hits;
}

// A term with characters that end runs (the retriever never asks for one) is tested entry by entry.
KnowledgeTermHits KnowledgeSearchIndex::findPlainly(const QString& term) const
{
    KnowledgeTermHits hits;
    for (qsizetype i = 0; i < size(); ++i) {
        const quint8 fields = (label(i).contains(term) ? inLabel : 0) | (compact(i).contains(term) ? inCompact : 0)
            | (source(i).contains(term) ? inSource : 0) | (text(i).contains(term) ? inText : 0);
        if (fields) {
            hits.entries.push_back(i);
            hits.fields.push_back(fields);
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
