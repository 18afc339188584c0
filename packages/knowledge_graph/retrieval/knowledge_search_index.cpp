#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include "knowledge_graph/graph/knowledge_scratch_vector.h"
#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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

// Four characters at a time: ids are long, path-like texts.
quint64 searchIdHash(QStringView id)
{
    const char16_t* chars = id.utf16();
    const qsizetype size = id.size();
    quint64 hash = quint64(size) * 0x9e3779b97f4a7c15u;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, chars + i, sizeof word);
        hash = (hash ^ word) * 0xff51afd7ed558ccdu;
        hash ^= hash >> 32;
    }
    quint64 word = 0;
    for (int shift = 0; i < size; ++i, shift += 16)
        word |= quint64(chars[i]) << shift;
    hash = (hash ^ word) * 0xff51afd7ed558ccdu;
    return hash ^ (hash >> 32);
}

// True for text of ASCII and Hangul syllables only (code and Korean headings). Every Hangul syllable is
// a letter, so such text splits into words by hand exactly as the word pattern splits it.
bool isAsciiOrHangulText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xac00 && c.unicode() <= 0xd7a3);
    });
}

// The letters-and-digits words of lower-cased labels, as views into the labels the index keeps, and
// the labels' tokens.
struct SearchLabelWords {
    std::vector<std::u16string_view> words;

    void add(QStringView word, QString& tokens)
    {
        if (!tokens.isEmpty())
            tokens.append(QLatin1Char(' '));
        tokens.append(word);
        words.emplace_back(word.utf16(), std::size_t(word.size()));
    }

    // Adds the words of `label`, which `kept` holds the characters of for as long as the index lives,
    // and gives its tokens. A label of ASCII and Hangul syllables is split by hand; any other goes
    // through the word pattern, whose words `keep` keeps.
    template <class Keep>
    QString addLabel(const QString& label, QStringView kept, Keep keep)
    {
        QString tokens;
        if (!isAsciiOrHangulText(label)) {
            for (const QString& word : KnowledgeQueryTerms::words(label)) {
                if (!tokens.isEmpty())
                    tokens.append(QLatin1Char(' '));
                tokens.append(word);
                const QStringView own = keep(word);
                words.emplace_back(own.utf16(), std::size_t(own.size()));
            }
            return tokens;
        }
        qsizetype begin = -1;
        for (qsizetype i = 0; i <= label.size(); ++i) {
            const char16_t c = i < label.size() ? label.at(i).unicode() : u' ';
            const bool letter = c >= 0x80 || QChar::isLetterOrNumber(c);
            if (letter && begin < 0)
                begin = i;
            else if (!letter && begin >= 0) {
                if (begin == 0 && i == label.size()) {
                    // One word that is the whole label: its tokens are the label itself.
                    QString none;
                    add(kept, none);
                    return label;
                }
                add(kept.mid(begin, i - begin), tokens);
                begin = -1;
            }
        }
        return tokens;
    }
};

// Sorts words in code-unit order. Most comparisons are settled by the first four characters, packed
// into one number, without following the views into the text.
void sortSearchLabelWords(std::vector<std::u16string_view>& words)
{
    std::vector<std::pair<quint64, std::u16string_view>> keyed;
    keyed.reserve(words.size());
    for (const std::u16string_view word : words) {
        quint64 head = 0;
        // A word holds letters and digits only, never the 0 that pads a shorter one.
        for (std::size_t i = 0; i < 4; ++i)
            head = (head << 16) | (i < word.size() ? word[i] : 0);
        keyed.emplace_back(head, word);
    }
    // Equal heads mean equal first four characters, or equal words when shorter.
    const auto tail = [](std::u16string_view word) { return word.size() > 4 ? word.substr(4) : std::u16string_view(); };
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : tail(a.second) < tail(b.second);
    });
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = keyed[i].second;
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

namespace {

// 1 for a character with a case other than an ASCII capital. Hangul syllables, CJK ideographs, general
// punctuation and the CJK symbols and punctuation block have none (a test checks every code unit
// against QString::toLower). Branch-free, so that the loops below are vectorised: they read every text
// of the graph.
inline unsigned searchCased(char16_t c)
{
    return unsigned(c >= 0x80) & unsigned(char16_t(c - 0xac00) > 0xd7a3 - 0xac00)
        & unsigned(char16_t(c - 0x4e00) > 0x9fff - 0x4e00) & unsigned(char16_t(c - 0x2000) > 0x206f - 0x2000)
        & unsigned(char16_t(c - 0x3000) > 0x303f - 0x3000);
}

inline unsigned searchCapital(char16_t c) { return unsigned(char16_t(c - u'A') < 26); }

struct SearchCase {
    bool cased = false;
    bool capitals = false;
};

SearchCase searchCaseOf(const char16_t* chars, qsizetype size)
{
    unsigned cased = 0, capitals = 0;
    for (qsizetype i = 0; i < size; ++i) {
        cased |= searchCased(chars[i]);
        capitals |= searchCapital(chars[i]);
    }
    return {cased != 0, capitals != 0};
}

// Maps ASCII capitals to small letters from `from` into `to`; true when the text has other characters
// with a case, whose lower case then has to come from QString::toLower.
bool lowerSearchAscii(const char16_t* from, qsizetype size, char16_t* to)
{
    unsigned cased = 0;
    for (qsizetype i = 0; i < size; ++i) {
        cased |= searchCased(from[i]);
        to[i] = char16_t(from[i] + (searchCapital(from[i]) ? u'a' - u'A' : 0));
    }
    return cased != 0;
}

} // namespace

QString knowledgeSearchLower(const QString& text)
{
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    const SearchCase found = searchCaseOf(chars, text.size());
    if (found.cased)
        return text.toLower();
    // Most ids and many labels are lower case already: share them rather than copy.
    if (!found.capitals)
        return text;
    QString out(text.size(), Qt::Uninitialized);
    lowerSearchAscii(chars, text.size(), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

// Collects the distinct runs of the entries' texts and where each occurs, entry after entry.
//
// This is the bulk of building an index (millions of runs on a large project), and nearly all of it is
// waiting for memory: a run is looked up in a table that only one line of memory per slot should be
// read for. A slot holds the run's key and length; a run of up to four characters is its own key, so
// it is compared without reading its characters; a longer one has a hash for a key and is compared
// with the kept characters once the key and length agree.
class KnowledgeSearchIndex::RunBuilder {
public:
    // `characters`: about how many characters will be added, to size the postings once.
    RunBuilder(KnowledgeSearchIndex& index, qsizetype characters) : index_(index)
    {
        slots_.assign(std::size_t(1) << slotBits_, Slot{});
        postings_.reserve(std::size_t(characters / 8));
    }

    void add(QStringView text, quint32 entry, quint8 field)
    {
        const char16_t* chars = text.utf16();
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            while (at < size && breaksSearchRun(chars[at]))
                ++at;
            const qsizetype begin = at;
            while (at < size && !breaksSearchRun(chars[at]))
                ++at;
            if (at > begin)
                addRun(chars + begin, quint32(at - begin), entry, field);
        }
    }

    // The runs' text, bit sets and postings, each run's postings in entry order.
    void finish()
    {
        const std::size_t runs = starts_.size();
        index_.runText_ = QString(reinterpret_cast<const QChar*>(text_.data()), qsizetype(text_.size()));
        index_.runStarts_ = std::move(starts_);
        index_.runStarts_.push_back(quint32(text_.size()));
        index_.runMasks_.reserve(runs);
        for (std::size_t run = 0; run < runs; ++run)
            index_.runMasks_.push_back(searchRunMask(index_.run(run)));
        std::vector<quint32>& starts = index_.postingStarts_;
        starts.assign(runs + 1, 0);
        for (const Posting& posting : postings_)
            ++starts[posting.run + 1];
        for (std::size_t run = 0; run < runs; ++run)
            starts[run + 1] += starts[run];
        // Each run's postings together, then each written as its distance from the one before.
        KnowledgeScratchVector<quint32> next(starts.begin(), starts.end() - 1);
        KnowledgeScratchVector<Posting> byRun(postings_.size());
        for (const Posting& posting : postings_)
            byRun[next[posting.run]++] = posting;
        KnowledgeScratchVector<Posting>().swap(postings_);
        std::vector<quint8>& bytes = index_.postings_;
        bytes.reserve(byRun.size() * 2);
        for (std::size_t run = 0; run < runs; ++run) {
            const quint32 begin = starts[run], end = starts[run + 1];
            starts[run] = quint32(bytes.size());
            quint32 previous = 0;
            for (quint32 at = begin; at < end; ++at) {
                quint32 value = ((byRun[at].entry - previous) << 4) | byRun[at].fields;
                previous = byRun[at].entry;
                for (; value >= 0x80; value >>= 7)
                    bytes.push_back(quint8(value | 0x80));
                bytes.push_back(quint8(value));
            }
        }
        starts[runs] = quint32(bytes.size());
        bytes.shrink_to_fit();
    }

private:
    static constexpr quint32 none = quint32(-1);
    // An empty slot has length 0: no run is empty.
    struct Slot {
        quint64 key = 0;
        quint32 run = 0;
        quint32 length = 0;
    };
    // A run's latest posting and its entry, kept apart from the postings so that most runs are told
    // from a repeat in the same entry without reading an old posting.
    struct Latest {
        quint32 entry = none;
        quint32 posting = none;
    };
    // 8 bytes: an entry's position fits in 28 bits (a graph holds at most 50,000 outside nodes and the
    // sections of 300 documents), its texts' bits in the other 4.
    struct Posting {
        quint32 run;
        quint32 entry : 28;
        quint32 fields : 4;
    };

    // The characters themselves for a run of up to four (which never holds the 0 that pads it), else a
    // hash of them taken four at a time.
    static quint64 keyOf(const char16_t* chars, quint32 length)
    {
        if (length <= 4) {
            quint64 key = 0;
            for (quint32 i = 0; i < length; ++i)
                key = (key << 16) | chars[i];
            return key;
        }
        quint64 hash = length * 0x9e3779b97f4a7c15u;
        quint32 i = 0;
        for (; i + 4 <= length; i += 4) {
            quint64 word;
            std::memcpy(&word, chars + i, sizeof word);
            hash = (hash ^ word) * 0xff51afd7ed558ccdu;
            hash ^= hash >> 32;
        }
        if (i < length) {
            // Shifted in rather than copied: a copy of a varying size is a library call.
            quint64 word = 0;
            for (quint32 shift = 0; i < length; ++i, shift += 16)
                word |= quint64(chars[i]) << shift;
            hash = (hash ^ word) * 0xff51afd7ed558ccdu;
            hash ^= hash >> 32;
        }
        return hash;
    }

    void addRun(const char16_t* chars, quint32 length, quint32 entry, quint8 field)
    {
        const quint32 run = idOf(chars, length, keyOf(chars, length));
        Latest& latest = latest_[run];
        if (latest.entry == entry) {
            postings_[latest.posting].fields |= field;
            return;
        }
        latest = {entry, quint32(postings_.size())};
        postings_.push_back({run, entry, field});
    }

    // Most runs are words of a few characters, too short to be worth a call to the library's compare.
    static bool sameChars(const char16_t* a, const char16_t* b, quint32 length)
    {
        quint32 i = 0;
        for (; i + 4 <= length; i += 4) {
            quint64 x, y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y)
                return false;
        }
        for (; i < length; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    std::size_t slotOf(quint64 key) const { return std::size_t((key * 0x9e3779b97f4a7c15u) >> (64 - slotBits_)); }

    // The run's number, a new one for a run not seen before.
    quint32 idOf(const char16_t* chars, quint32 length, quint64 key)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = slotOf(key);
        for (;; slot = (slot + 1) & mask) {
            const Slot& taken = slots_[slot];
            if (taken.length == 0)
                break;
            if (taken.key == key && taken.length == length
                && (length <= 4 || sameChars(chars, text_.data() + starts_[taken.run], length)))
                return taken.run;
        }
        const quint32 run = quint32(starts_.size());
        starts_.push_back(quint32(text_.size()));
        latest_.emplace_back();
        text_.insert(text_.end(), chars, chars + length);
        slots_[slot] = {key, run, length};
        if (starts_.size() * 2 > slots_.size())
            grow();
        return run;
    }

    void grow()
    {
        KnowledgeScratchVector<Slot> old(std::size_t(1) << ++slotBits_);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& taken : old) {
            if (taken.length == 0)
                continue;
            std::size_t slot = slotOf(taken.key);
            while (slots_[slot].length != 0)
                slot = (slot + 1) & mask;
            slots_[slot] = taken;
        }
    }

    KnowledgeSearchIndex& index_;
    int slotBits_ = 16;
    KnowledgeScratchVector<Slot> slots_;
    // Per run: where its characters begin in text_, and its latest posting.
    std::vector<quint32> starts_;
    KnowledgeScratchVector<Latest> latest_;
    KnowledgeScratchVector<char16_t> text_;
    KnowledgeScratchVector<Posting> postings_;
};

namespace {

// The lower-cased text: the text itself when it has no capitals, else in `scratch` when only ASCII
// capitals have a case, else through QString::toLower into `spare`. Reused buffers, so that the
// index's texts are read once and never copied whole.
QStringView searchLowered(const QString& text, std::u16string& scratch, QString& spare)
{
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    const SearchCase found = searchCaseOf(chars, text.size());
    if (found.cased) {
        spare = text.toLower();
        return spare;
    }
    if (!found.capitals)
        return text;
    scratch.resize(std::size_t(text.size()));
    lowerSearchAscii(chars, text.size(), scratch.data());
    return QStringView(scratch.data(), text.size());
}

} // namespace

QString KnowledgeSearchIndex::source(qsizetype at) const
{
    const std::optional<QString>& source = nodes_.at(at).sourceFile;
    return source ? knowledgeSearchLower(*source) : QString();
}

QString KnowledgeSearchIndex::text(qsizetype at) const { return knowledgeSearchLower(nodes_.at(at).rationale); }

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
    neighbourStarts_.reserve(n + 1);
    neighbours_.reserve(std::size_t(graph.edges().size()) * 2);
    // Per edge, the positions of its two ends joined by exclusive or: either end then gives the other.
    // A store whose place does not hang on the value read lets the processor keep many of these
    // scattered updates in flight at once.
    KnowledgeScratchVector<quint32> edgeEnds(std::size_t(graph.edges().size()), 0);
    nodes_ = nodes;
    std::u16string scratch;
    QString spare;
    SearchLabelWords words;
    // Many labels and ids recur (a method name in many classes), and their forms are kept once.
    QSet<QStringView> keptForms;
    RunBuilder runs(*this, 2 * labelSize + sourceSize + textSize);
    for (std::size_t at = 0; at < n; ++at) {
        const KnowledgeNode& node = nodes[qsizetype(at)];
        const QString label = knowledgeSearchLower(node.label);
        const QStringView labelForm = keepForm(label, node.label, keptForms);
        const QString tokens =
            words.addLabel(label, labelForm, [&](const QString& word) { return keepForm(word, QString(), keptForms); });
        const QString compact = withoutSpace(label);
        const auto sameAsLabel = [&label](const QString& form) {
            return form.constData() == label.constData() && form.size() == label.size();
        };
        // Every accepted edge joins two different nodes and is listed once in the adjacency of each.
        const QList<qsizetype>& edges = graph.adjacencyAt(qsizetype(at));
        neighbourStarts_.push_back(quint32(neighbours_.size()));
        for (const qsizetype edge : edges) {
            neighbours_.push_back(quint32(edge));
            edgeEnds[std::size_t(edge)] ^= quint32(at);
        }
        const KnowledgeSearchEntry& entry = entries_.emplace_back(
            labelForm, labelForm.endsWith(QStringLiteral("()")) ? labelForm.chopped(2) : labelForm,
            sameAsLabel(tokens) ? labelForm : keepForm(tokens, node.label, keptForms, labelForm),
            sameAsLabel(compact) ? labelForm : keepForm(compact, node.label, keptForms),
            keepForm(knowledgeSearchLower(node.id), node.id, keptForms, labelForm), node.label.size());
        // Most labels hold no white space, and then the compact label's runs are the label's.
        if (entry.compact().size() == entry.label().size()) {
            runs.add(entry.label(), quint32(at), inLabel | inCompact);
        } else {
            runs.add(entry.label(), quint32(at), inLabel);
            runs.add(entry.compact(), quint32(at), inCompact);
        }
        if (node.sourceFile)
            runs.add(searchLowered(*node.sourceFile, scratch, spare), quint32(at), inSource);
        runs.add(searchLowered(node.rationale, scratch, spare), quint32(at), inText);
    }
    neighbourStarts_.push_back(quint32(neighbours_.size()));
    // Each place held its edge until now.
    for (std::size_t at = 0; at < n; ++at)
        for (quint32 i = neighbourStarts_[at]; i < neighbourStarts_[at + 1]; ++i)
            neighbours_[i] = edgeEnds[neighbours_[i]] ^ quint32(at);
    runs.finish();

    labelWords_ = std::move(words.words);
    sortSearchLabelWords(labelWords_);
    labelWords_.erase(std::unique(labelWords_.begin(), labelWords_.end()), labelWords_.end());
    labelWords_.shrink_to_fit();

    // Found by hash rather than kept in id order: sorting the ids compares long shared path prefixes.
    {
        KnowledgeScratchVector<std::pair<quint64, quint32>> hashed;
        hashed.reserve(n);
        for (std::size_t at = 0; at < n; ++at)
            hashed.emplace_back(searchIdHash(entries_[at].id), quint32(at));
        std::sort(hashed.begin(), hashed.end());
        byIdHash_.reserve(n);
        for (const auto& [hash, at] : hashed)
            byIdHash_.push_back(at);
    }

    std::vector<qsizetype> degrees;
    degrees.reserve(n);
    for (std::size_t at = 0; at < n; ++at)
        degrees.push_back(degree(qsizetype(at)));
    if (!degrees.empty()) {
        std::sort(degrees.begin(), degrees.end());
        hubThreshold_ = std::max<qsizetype>(50, degrees[std::size_t(std::floor(double(n) * 0.99))]);
    }
}

KnowledgeSearchEntry::KnowledgeSearchEntry(QStringView label, QStringView bare, QStringView tokens, QStringView compact,
                                           QStringView id, qsizetype labelLength)
    : tokens(tokens), id(id), labelLength(qint32(labelLength)),
      bareCut_(quint8(label.size() - bare.size())), labelSize_(qint32(label.size())), compactSize_(qint32(compact.size())),
      label_(label.utf16()), compact_(compact.utf16())
{
    const auto head = [](QStringView form) { return form.isEmpty() ? char16_t(0) : form.front().unicode(); };
    heads = {head(label), head(bare), head(tokens), head(compact), head(id)};
}

QStringView KnowledgeSearchIndex::keepForm(const QString& form, const QString& own, QSet<QStringView>& kept,
                                           QStringView same)
{
    if (form.isEmpty())
        return QStringView();
    if (form.constData() == own.constData() && form.size() == own.size())
        return own;
    if (form == same)
        return same;
    const auto known = kept.constFind(QStringView(form));
    if (known != kept.cend())
        return *known;
    const QStringView copy = copyForm(form);
    kept.insert(copy);
    return copy;
}

QStringView KnowledgeSearchIndex::copyForm(const QString& form)
{
    // Blocks of this many characters; a longer form gets a block of its own.
    constexpr std::size_t blockSize = 16384;
    const std::size_t size = std::size_t(form.size());
    if (size > blockSize) {
        formBlocks_.insert(formBlocks_.begin(), std::make_unique_for_overwrite<char16_t[]>(size));
        std::copy_n(form.utf16(), size, formBlocks_.front().get());
        return QStringView(formBlocks_.front().get(), form.size());
    }
    if (formBlocks_.empty() || formBlockFree_ < size) {
        formBlocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(blockSize));
        formBlockFree_ = blockSize;
    }
    char16_t* to = formBlocks_.back().get() + (blockSize - formBlockFree_);
    std::copy_n(form.utf16(), size, to);
    formBlockFree_ -= size;
    return QStringView(to, form.size());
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
    const quint64 hash = searchIdHash(id);
    QList<qsizetype> out;
    // The hashes are worked out again as the search meets them: keeping them would double the table.
    const auto hashOf = [this](quint32 at) { return searchIdHash(entries_[at].id); };
    for (auto it = std::partition_point(byIdHash_.begin(), byIdHash_.end(), [&](quint32 at) { return hashOf(at) < hash; });
         it != byIdHash_.end() && hashOf(*it) == hash; ++it)
        if (entries_[*it].id == id)
            out.append(qsizetype(*it));
    return out;
}

template <class Take>
void KnowledgeSearchIndex::forEachPosting(std::size_t run, Take take) const
{
    const quint8* at = postings_.data() + postingStarts_[run];
    const quint8* const end = postings_.data() + postingStarts_[run + 1];
    quint32 entry = 0;
    while (at < end) {
        quint32 value = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 byte = *at++;
            value |= quint32(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                break;
        }
        entry += value >> 4;
        take(entry, quint8(value & 15));
    }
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
        forEachPosting(holding.front(), [&hits](quint32 entry, quint8 fields) {
            hits.entries.push_back(qsizetype(entry));
            hits.fields.push_back(fields);
        });
        return hits;
    }
    std::vector<quint8> fields(entries_.size(), 0);
    for (const quint32 at : holding)
        forEachPosting(at, [&fields](quint32 entry, quint8 bits) { fields[entry] |= bits; });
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
