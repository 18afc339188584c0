#include "knowledge_graph/corpus/graphify_graph_reader.h"

#include "base/json.h"
#include "knowledge_graph/corpus/knowledge_limits.h"
#include "knowledge_graph/corpus/knowledge_logging.h"
#include "knowledge_graph/graph/knowledge_scratch_vector.h"

#include <QStringList>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::knowledge_graph {

namespace {

// Raised inside the reader at the first byte that makes the text something other than one JSON value;
// the reader catches it and asks the JSON library for the words that say why.
struct NotJson {};

[[noreturn]] void notJson() { throw NotJson{}; }

// Sized to its characters: Qt makes room for one character per byte, which a text with Korean in it
// (three bytes a character) leaves two-thirds unused for as long as the graph lives.
QString fromUtf8(std::string_view text)
{
    QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (decoded.size() < qsizetype(text.size()))
        decoded.squeeze();
    return decoded;
}

// "." and ".." resolved without touching the disk; `path` is absolute.
QString lexicallyNormal(const QString& path)
{
    QStringList segments;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".")
            continue;
        if (segment == u"..") {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return u'/' + segments.join(u'/');
}

std::optional<QString> relativeInside(const QString& path, const QString& root)
{
    if (!path.startsWith(u'/') || !root.startsWith(u'/'))
        return std::nullopt;
    const QString normalPath = lexicallyNormal(path);
    const QString normalRoot = lexicallyNormal(root);
    const QString prefix = normalRoot == u"/" ? normalRoot : normalRoot + u'/';
    if (normalPath.size() <= prefix.size() || !normalPath.startsWith(prefix))
        return std::nullopt;
    return normalPath.mid(prefix.size());
}

// The first run of decimal digits, when there is one and it fits.
std::optional<qint64> firstNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto begin = std::find_if(text.begin(), text.end(), isDigit);
    if (begin == text.end())
        return std::nullopt;
    const auto end = std::find_if_not(begin, text.end(), isDigit);
    qint64 value = 0;
    const auto [stop, error] = std::from_chars(&*begin, &*begin + (end - begin), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// One text per distinct UTF-8 spelling, made when first met: node ids (so that a link's ends share the
// text of the node they name), source files and relations. A flat table with Qt's seeded hash: the
// file chooses these texts, so it must not be able to choose ones that all land in one slot.
class SharedTexts {
public:
    struct Entry {
        // The key lies in keys_.
        std::size_t offset;
        std::size_t size;
        QString text;
        // For a node id: where the first node with it stands in the node list of `generation`.
        qint32 node = -1;
        quint32 generation = 0;
    };

    // The entry kept for `raw`, or null.
    const Entry* find(std::string_view raw) const
    {
        if (slots_.empty())
            return nullptr;
        const size_t hash = hashOf(raw);
        for (std::size_t slot = slotOf(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            const Slot& taken = slots_[slot];
            if (!taken.used)
                return nullptr;
            if (taken.hash == hash && keyOf(entries_[taken.entry]) == raw)
                return &entries_[taken.entry];
        }
    }

    // The entry kept for `raw`, its text made by `make(raw)` when it is new; it holds until the next add.
    template <class Make>
    Entry& add(std::string_view raw, Make make)
    {
        if ((entries_.size() + 1) * 2 > slots_.size())
            grow();
        const size_t hash = hashOf(raw);
        std::size_t slot = slotOf(hash);
        for (;; slot = (slot + 1) & (slots_.size() - 1)) {
            const Slot& taken = slots_[slot];
            if (!taken.used)
                break;
            if (taken.hash == hash && keyOf(entries_[taken.entry]) == raw)
                return entries_[taken.entry];
        }
        slots_[slot] = {hash, quint32(entries_.size()), true};
        entries_.push_back({keys_.size(), raw.size(), make(raw)});
        keys_.append(raw);
        return entries_.back();
    }

private:
    struct Slot {
        size_t hash = 0;
        quint32 entry = 0;
        bool used = false;
    };
    std::string_view keyOf(const Entry& entry) const { return std::string_view(keys_).substr(entry.offset, entry.size); }
    static size_t hashOf(std::string_view raw)
    {
        return qHash(QByteArrayView(raw.data(), qsizetype(raw.size())), QHashSeed::globalSeed());
    }
    std::size_t slotOf(size_t hash) const { return std::size_t((quint64(hash) * 0x9e3779b97f4a7c15u) >> shift_); }

    void grow()
    {
        const std::size_t size = std::max<std::size_t>(slots_.size() * 2, 64);
        shift_ = 64 - std::countr_zero(size);
        slots_.assign(size, Slot{});
        for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
            const size_t hash = hashOf(keyOf(entries_[entry]));
            std::size_t slot = slotOf(hash);
            while (slots_[slot].used)
                slot = (slot + 1) & (size - 1);
            slots_[slot] = {hash, quint32(entry), true};
        }
    }

    detail::KnowledgeScratchVector<Slot> slots_;
    int shift_ = 64;
    std::string keys_;
    detail::KnowledgeScratchVector<Entry> entries_;
};

// What a member holding a list was, in its last occurrence.
struct ListMember {
    enum class Form { missing, null, array, other } form = Form::missing;
    qsizetype count = 0;
};

// A JSON number as the library reads one: an integer that fits 64 bits (unsigned when not negative),
// else a double, which must be finite.
struct JsonNumber {
    enum class Type { integer, unsignedInteger, floating } type = Type::integer;
    qint64 integer = 0;
    quint64 unsignedInteger = 0;
    double floating = 0;

    std::string text() const
    {
        switch (type) {
        case Type::integer: return std::to_string(integer);
        case Type::unsignedInteger: return std::to_string(unsignedInteger);
        case Type::floating: return Json(floating).dump();
        }
        return {};
    }
};

double cLocaleDouble(const std::string& token)
{
    // The number's text is JSON's, whose decimal point is "." whatever the process's locale says.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return ::strtod_l(token.c_str(), nullptr, cLocale);
}

// The graph file's text, read once from the front. It accepts exactly what the JSON library accepts
// (RFC 8259 JSON as one value, an optional UTF-8 byte order mark, strictly valid UTF-8 in strings,
// numbers that stay finite) and keeps only what the graph needs: the members it reads become the
// graph's values straight from the bytes, and everything else is checked and passed over. Only the
// fixed levels of the format (top, graph, lists, node, link, rationale) are functions; anything nested
// deeper is walked with a stack of its own, so a file cannot exhaust the thread's stack.
class GraphFileReader {
public:
    GraphFileReader(const QByteArray& text, QString rootPath)
        : at_(text.constData()), end_(text.constData() + text.size()), rootPath_(std::move(rootPath))
    {
    }

    // Throws NotJson at the first byte that is not JSON.
    void read()
    {
        if (at_ < end_ && uchar(*at_) == 0xEF) {
            if (end_ - at_ < 3 || uchar(at_[1]) != 0xBB || uchar(at_[2]) != 0xBF)
                notJson();
            at_ += 3;
        }
        if (next() == '{') {
            topIsObject_ = true;
            readObject([this](std::string_view key) { topMember(key); });
        } else {
            topIsObject_ = false;
            skipValue();
        }
        skipSpace();
        if (at_ != end_)
            notJson();
    }

    GraphifyPartsResult finish()
    {
        if (!topIsObject_)
            return refuse(GraphifyStatus::unreadable, QStringLiteral("the top level is not an object"));
        if (schemaAboveMax_)
            return refuse(GraphifyStatus::unsupported, QStringLiteral("its schema version is newer than supported"));
        const bool useEdges = links_.form == ListMember::Form::missing || links_.form == ListMember::Form::null;
        const ListMember& linkMember = useEdges ? edges_ : links_;
        if (nodes_.form != ListMember::Form::array || linkMember.form != ListMember::Form::array)
            return refuse(GraphifyStatus::unreadable, QStringLiteral("nodes and links are not both lists"));
        if (nodes_.count > maxGraphifyNodes || linkMember.count > maxGraphifyLinks)
            return refuse(GraphifyStatus::tooLarge, QStringLiteral("%1 nodes and %2 links").arg(nodes_.count).arg(linkMember.count));
        GraphifyGraphParts parts{std::move(nodeValues_), std::move(useEdges ? edgeValues_ : linkValues_),
                                 std::move(graphifyVersion_)};
        if (endNodesKnown_)
            parts.edgeNodes = std::move(useEdges ? edgeNodes_ : linkNodes_);
        return {std::move(parts), GraphifyStatus::merged};
    }

    static GraphifyPartsResult refuse(GraphifyStatus status, const QString& reason)
    {
        qCInfo(lcKnowledgeGraph).noquote() << "graph file refused as" << toString(status) << "-" << reason;
        return {std::nullopt, status};
    }

private:
    enum class List { nodes, links, edges };

    // ---- the bytes

    void skipSpace()
    {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // The first byte of the next value (0 at the end), which is not consumed.
    char next()
    {
        skipSpace();
        return at_ < end_ ? *at_ : '\0';
    }

    void expect(char c)
    {
        skipSpace();
        if (at_ == end_ || *at_ != c)
            notJson();
        ++at_;
    }

    // The end of the UTF-8 sequence that begins at `p` with a byte of 0x80 or above, when it is one
    // that encodes a Unicode scalar value in its shortest form.
    const char* utf8End(const char* p) const
    {
        const auto byte = [&](int i) { return p + i < end_ ? uchar(p[i]) : 0u; };
        const auto in = [&](int i, uint lo, uint hi) { return byte(i) >= lo && byte(i) <= hi; };
        const uint lead = uchar(*p);
        if (lead >= 0xC2 && lead <= 0xDF)
            return in(1, 0x80, 0xBF) ? p + 2 : nullptr;
        if (lead == 0xE0)
            return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? p + 3 : nullptr;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? p + 3 : nullptr;
        if (lead == 0xED)
            return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? p + 3 : nullptr;
        if (lead == 0xF0)
            return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? p + 4 : nullptr;
        if (lead >= 0xF1 && lead <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? p + 4 : nullptr;
        if (lead == 0xF4)
            return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? p + 4 : nullptr;
        return nullptr;
    }

    // True when one of the eight bytes ends a plain stretch of a string: a quote, a backslash, a
    // control character or a byte of a multi-byte character.
    static bool endsPlainStretch(quint64 word)
    {
        constexpr quint64 ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        const auto hasZero = [](quint64 v) { return (v - ones) & ~v & highs; };
        return ((word & highs) | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) | ((word - ones * 0x20) & ~word & highs)) != 0;
    }

    // The string that begins at the quote under the cursor, decoded. The view lies in the text itself
    // when the string has no escapes, else in `scratch`, and holds until `scratch` is used again.
    std::string_view readString(std::string& scratch)
    {
        const char* const begin = ++at_;
        const char* p = begin;
        for (;;) {
            while (end_ - p >= 8) {
                quint64 word;
                std::memcpy(&word, p, sizeof word);
                if (endsPlainStretch(word))
                    break;
                p += 8;
            }
            if (p == end_)
                notJson();
            const uchar c = uchar(*p);
            if (c == '"') {
                at_ = p + 1;
                return std::string_view(begin, std::size_t(p - begin));
            }
            if (c == '\\')
                break;
            if (c < 0x20)
                notJson();
            if (c < 0x80) {
                ++p;
                continue;
            }
            p = utf8End(p);
            if (!p)
                notJson();
        }
        scratch.assign(begin, p);
        for (;;) {
            if (p == end_)
                notJson();
            const uchar c = uchar(*p);
            if (c == '"') {
                at_ = p + 1;
                return scratch;
            }
            if (c < 0x20)
                notJson();
            if (c >= 0x80) {
                const char* after = utf8End(p);
                if (!after)
                    notJson();
                scratch.append(p, after);
                p = after;
                continue;
            }
            if (c != '\\') {
                scratch += char(c);
                ++p;
                continue;
            }
            if (++p == end_)
                notJson();
            switch (*p++) {
            case '"': scratch += '"'; break;
            case '\\': scratch += '\\'; break;
            case '/': scratch += '/'; break;
            case 'b': scratch += '\b'; break;
            case 'f': scratch += '\f'; break;
            case 'n': scratch += '\n'; break;
            case 'r': scratch += '\r'; break;
            case 't': scratch += '\t'; break;
            case 'u': appendUtf8(scratch, escapedCodePoint(p)); break;
            default: notJson();
            }
        }
    }

    // The four hex digits at `p`, which then moves past them.
    uint hex4(const char*& p) const
    {
        if (end_ - p < 4)
            notJson();
        uint value = 0;
        for (int i = 0; i < 4; ++i, ++p) {
            const char c = *p;
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                notJson();
            value = value * 16 + uint(digit);
        }
        return value;
    }

    // The code point of a \u escape whose digits begin at `p`; a high surrogate must be followed by a
    // \u escape of a low one, and a low one alone is refused.
    uint escapedCodePoint(const char*& p) const
    {
        const uint first = hex4(p);
        if (first >= 0xDC00 && first <= 0xDFFF)
            notJson();
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        if (end_ - p < 2 || p[0] != '\\' || p[1] != 'u')
            notJson();
        p += 2;
        const uint second = hex4(p);
        if (second < 0xDC00 || second > 0xDFFF)
            notJson();
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    static void appendUtf8(std::string& out, uint c)
    {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // The number under the cursor.
    JsonNumber readNumber()
    {
        const char* const begin = at_;
        const char* p = at_;
        const auto digit = [&] { return p < end_ && *p >= '0' && *p <= '9'; };
        const bool negative = p < end_ && *p == '-';
        if (negative)
            ++p;
        if (!digit())
            notJson();
        if (*p == '0') {
            ++p;
        } else {
            while (digit())
                ++p;
        }
        // One or more digits, which a fraction and an exponent each need.
        const auto digits = [&] {
            if (!digit())
                notJson();
            while (digit())
                ++p;
        };
        bool floating = false;
        if (p < end_ && *p == '.') {
            ++p;
            digits();
            floating = true;
        }
        if (p < end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end_ && (*p == '+' || *p == '-'))
                ++p;
            digits();
            floating = true;
        }
        at_ = p;
        JsonNumber number;
        if (!floating) {
            if (negative) {
                if (std::from_chars(begin, p, number.integer).ec == std::errc())
                    return number;
            } else if (std::from_chars(begin, p, number.unsignedInteger).ec == std::errc()) {
                number.type = JsonNumber::Type::unsignedInteger;
                return number;
            }
        }
        number.type = JsonNumber::Type::floating;
        number.floating = cLocaleDouble(std::string(begin, p));
        if (!std::isfinite(number.floating))
            notJson();
        return number;
    }

    void readLiteral(std::string_view word)
    {
        if (std::size_t(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
            notJson();
        at_ += word.size();
    }

    // ---- values the graph does not keep, or keeps as text

    // Receives a walk's events: nothing for a value passed over, compact JSON text for a container
    // read as text (members in their order, repeats kept).
    struct Passed {
        void open(bool) {}
        void close(bool) {}
        void key(std::string_view) {}
        void scalar(const std::string&) {}
        static constexpr bool wantsText = false;
    };
    struct Written {
        std::string& out;
        bool needComma = false;
        static constexpr bool wantsText = true;
        void comma()
        {
            if (needComma)
                out += ',';
        }
        void open(bool object)
        {
            comma();
            out += object ? '{' : '[';
            needComma = false;
        }
        void close(bool object)
        {
            out += object ? '}' : ']';
            needComma = true;
        }
        void key(std::string_view name)
        {
            comma();
            out += Json(std::string(name)).dump();
            out += ':';
            needComma = false;
        }
        void scalar(const std::string& text)
        {
            comma();
            out += text;
            needComma = true;
        }
    };

    // A scalar under the cursor, consumed; its compact JSON text when `withText`.
    std::string scalarText(bool withText)
    {
        switch (next()) {
        case '"': {
            const std::string_view text = readString(valueScratch_);
            return withText ? Json(std::string(text)).dump() : std::string();
        }
        case 't': readLiteral("true"); return withText ? "true" : "";
        case 'f': readLiteral("false"); return withText ? "false" : "";
        case 'n': readLiteral("null"); return withText ? "null" : "";
        default: {
            // Read even when passed over: a number the library cannot hold makes the file unreadable.
            const JsonNumber number = readNumber();
            return withText ? number.text() : std::string();
        }
        }
    }

    // The value under the cursor, to its end, told to `sink`.
    template <class Sink>
    void walk(Sink& sink)
    {
        const char first = next();
        if (first != '{' && first != '[') {
            sink.scalar(scalarText(Sink::wantsText));
            return;
        }
        // One entry per open container: true for an object.
        std::vector<bool>& open = walkStack_;
        open.clear();
        open.push_back(first == '{');
        sink.open(first == '{');
        ++at_;
        bool empty = true;
        while (!open.empty()) {
            const bool object = open.back();
            const char c = next();
            if (c == (object ? '}' : ']')) {
                ++at_;
                sink.close(object);
                open.pop_back();
                empty = false;
                continue;
            }
            if (!empty) {
                if (c != ',')
                    notJson();
                ++at_;
            }
            if (object) {
                if (next() != '"')
                    notJson();
                sink.key(readString(keyScratch_));
                expect(':');
            }
            const char value = next();
            if (value == '{' || value == '[') {
                open.push_back(value == '{');
                sink.open(value == '{');
                ++at_;
                empty = true;
                continue;
            }
            sink.scalar(scalarText(Sink::wantsText));
            empty = false;
        }
    }

    void skipValue()
    {
        Passed passed;
        walk(passed);
    }

    // A member read as text: absent for null; a string by its content; anything else by its compact
    // JSON text. The view holds until the next value is read.
    std::optional<std::string_view> readTextForm()
    {
        switch (next()) {
        case '"': return readString(valueScratch_);
        case 'n': readLiteral("null"); return std::nullopt;
        case '{':
        case '[': {
            capture_.clear();
            Written written{capture_};
            walk(written);
            return capture_;
        }
        default: capture_ = scalarText(true); return capture_;
        }
    }

    // The text form kept in `into`; false when absent.
    bool readTextFormInto(std::string& into)
    {
        const std::optional<std::string_view> text = readTextForm();
        if (text)
            into.assign(*text);
        return text.has_value();
    }

    // A member read only when it is a string.
    std::optional<std::string_view> readStringOnly()
    {
        if (next() == '"')
            return readString(valueScratch_);
        skipValue();
        return std::nullopt;
    }

    // ---- the containers of the format

    // The container under the cursor, whose items `item` reads one by one, up to `close`.
    template <class Item>
    void readItems(char close, Item item)
    {
        ++at_;
        if (next() == close) {
            ++at_;
            return;
        }
        for (;;) {
            item();
            const char c = next();
            if (c != ',' && c != close)
                notJson();
            ++at_;
            if (c == close)
                return;
        }
    }

    // The object under the cursor; `member(key)` reads each member's value.
    template <class Member>
    void readObject(Member member)
    {
        readItems('}', [&] {
            if (next() != '"')
                notJson();
            const std::string_view key = readString(keyScratch_);
            expect(':');
            member(key);
        });
    }

    template <class Element>
    void readArray(Element element)
    {
        readItems(']', element);
    }

    void topMember(std::string_view key)
    {
        if (key == "graph") {
            schemaAboveMax_ = false;
            graphifyVersion_.reset();
            if (next() == '{')
                readObject([this](std::string_view name) { graphMember(name); });
            else
                skipValue();
        } else if (key == "nodes") {
            readList(List::nodes);
        } else if (key == "links") {
            readList(List::links);
        } else if (key == "edges") {
            readList(List::edges);
        } else {
            skipValue();
        }
    }

    void graphMember(std::string_view key)
    {
        if (key == "schema_version") {
            const char c = next();
            if (c == '-' || (c >= '0' && c <= '9')) {
                const JsonNumber number = readNumber();
                schemaAboveMax_ = number.type == JsonNumber::Type::unsignedInteger
                               && number.unsignedInteger > quint64(maxGraphifySchemaVersion);
            } else {
                skipValue();
                schemaAboveMax_ = false;
            }
        } else if (key == "graphify_version") {
            const std::optional<std::string_view> version = readStringOnly();
            graphifyVersion_ = version ? std::optional<QString>(fromUtf8(*version)) : std::nullopt;
        } else {
            skipValue();
        }
    }

    void readList(List list)
    {
        ListMember& member = list == List::nodes ? nodes_ : list == List::links ? links_ : edges_;
        if (list == List::nodes) {
            nodeValues_.clear();
            // The ends read so far named nodes of the list this one replaces.
            ++nodesGeneration_;
            endNodesKnown_ = endNodesKnown_ && !endsNamedNodes_;
        } else {
            (list == List::links ? linkValues_ : edgeValues_).clear();
            (list == List::links ? linkNodes_ : edgeNodes_).clear();
        }
        const char c = next();
        if (c != '[') {
            member = ListMember{c == 'n' ? ListMember::Form::null : ListMember::Form::other, 0};
            skipValue();
            // "null" is the only value that begins with n; anything else there was refused above.
            return;
        }
        member = ListMember{ListMember::Form::array, 0};
        const qsizetype limit = list == List::nodes ? maxGraphifyNodes : maxGraphifyLinks;
        // Room for as many values as the rest of the file could hold, up to the limit, so that a large
        // list is not copied as it grows; room that stays unused is never touched.
        const qsizetype room = std::min(limit, qsizetype(end_ - at_) / 16);
        if (list == List::nodes)
            nodeValues_.reserve(room);
        else
            (list == List::links ? linkValues_ : edgeValues_).reserve(room);
        readArray([&] {
            // Every element counts towards the limit; only objects within it are read.
            if (++member.count > limit || next() != '{')
                skipValue();
            else if (list == List::nodes)
                readNode();
            else
                readLink(list == List::edges);
        });
    }

    void readNode()
    {
        bool hasId = false;
        std::optional<QString> label;
        enum class Kind { other, page, heading } nodeKind = Kind::other;
        enum class FileType { other, code, rationale } fileType = FileType::other;
        std::optional<QString> sourceFile;
        std::optional<qint64> line;
        QString rationale;
        readObject([&](std::string_view key) {
            if (key == "id") {
                hasId = readTextFormInto(idRaw_);
            } else if (key == "label") {
                const auto text = readTextForm();
                label = text ? std::optional<QString>(fromUtf8(*text)) : std::nullopt;
            } else if (key == "node_kind") {
                const auto text = readStringOnly();
                nodeKind = text == "page" ? Kind::page : text == "heading" ? Kind::heading : Kind::other;
            } else if (key == "file_type") {
                const auto text = readStringOnly();
                fileType = text == "code" ? FileType::code : text == "rationale" ? FileType::rationale : FileType::other;
            } else if (key == "source_file") {
                const auto text = readStringOnly();
                sourceFile = text && !text->empty() ? std::optional<QString>(sourceFileText(*text)) : std::nullopt;
            } else if (key == "source_location") {
                const auto text = readStringOnly();
                line = text ? firstNumber(*text) : std::nullopt;
            } else if (key == "rationale") {
                rationale = readRationale();
            } else {
                skipValue();
            }
        });
        if (!hasId)
            return;
        KnowledgeNode node;
        SharedTexts::Entry& id = nodeIds_.add(idRaw_, fromUtf8);
        if (id.generation != nodesGeneration_) {
            id.node = qint32(nodeValues_.size());
            id.generation = nodesGeneration_;
        }
        node.id = id.text;
        node.label = label ? std::move(*label) : node.id;
        node.kind = nodeKind == Kind::page      ? KnowledgeNodeKind::page
                  : nodeKind == Kind::heading   ? KnowledgeNodeKind::heading
                  : fileType == FileType::code  ? KnowledgeNodeKind::code
                  : fileType == FileType::rationale ? KnowledgeNodeKind::rationale
                                                : KnowledgeNodeKind::concept_;
        node.sourceFile = std::move(sourceFile);
        node.line = line;
        node.rationale = std::move(rationale);
        nodeValues_.append(std::move(node));
    }

    // A string, or the strings of a list joined with a blank line; anything else gives empty text.
    QString readRationale()
    {
        const char c = next();
        if (c == '"')
            return fromUtf8(readString(valueScratch_));
        if (c != '[') {
            skipValue();
            return QString();
        }
        QStringList parts;
        readArray([&] {
            if (next() == '"')
                parts.append(fromUtf8(readString(valueScratch_)));
            else
                skipValue();
        });
        return parts.join(QStringLiteral("\n\n"));
    }

    void readLink(bool fromEdges)
    {
        bool hasSource = false, hasTarget = false;
        std::optional<QString> relation;
        KnowledgeConfidence confidence = KnowledgeConfidence::extracted;
        readObject([&](std::string_view key) {
            if (key == "source") {
                hasSource = readTextFormInto(sourceRaw_);
            } else if (key == "target") {
                hasTarget = readTextFormInto(targetRaw_);
            } else if (key == "relation") {
                const auto text = readTextForm();
                relation = text ? std::optional<QString>(relations_.add(*text, fromUtf8).text) : std::nullopt;
            } else if (key == "confidence") {
                const char c = next();
                if (c == 'n') {
                    readLiteral("null");
                    confidence = KnowledgeConfidence::extracted;
                } else if (c == '"') {
                    const std::string_view text = readString(valueScratch_);
                    confidence = text == "EXTRACTED" ? KnowledgeConfidence::extracted
                               : text == "INFERRED"  ? KnowledgeConfidence::inferred
                                                     : KnowledgeConfidence::ambiguous;
                } else {
                    skipValue();
                    confidence = KnowledgeConfidence::ambiguous;
                }
            } else {
                skipValue();
            }
        });
        if (!hasSource || !hasTarget)
            return;
        std::array<qint32, 2> nodes{};
        KnowledgeEdge edge{.source = endText(sourceRaw_, nodes[0]), .target = endText(targetRaw_, nodes[1]),
                           .relation = relation ? std::move(*relation) : QStringLiteral("related"), .confidence = confidence};
        (fromEdges ? edgeValues_ : linkValues_).append(std::move(edge));
        (fromEdges ? edgeNodes_ : linkNodes_).push_back(nodes);
        endsNamedNodes_ = endsNamedNodes_ || nodes[0] >= 0 || nodes[1] >= 0;
    }

    // A link's end shares the text of the node it names: the graph then tells the two equal without
    // reading their characters, and the file's few hundred thousand ends need no text of their own.
    // `node` is where that node stands in the node list, or -1.
    QString endText(std::string_view raw, qint32& node) const
    {
        const SharedTexts::Entry* found = nodeIds_.find(raw);
        node = found && found->generation == nodesGeneration_ ? found->node : -1;
        return found ? found->text : fromUtf8(raw);
    }

    // Thousands of nodes share a few hundred files: each distinct path is made relative once and its
    // text shared by every node of that file.
    QString sourceFileText(std::string_view raw)
    {
        return sourceFiles_.add(raw, [this](std::string_view bytes) {
            const QString path = fromUtf8(bytes);
            return relativeInside(path, rootPath_).value_or(path).replace(u'\\', u'/');
        }).text;
    }

    const char* at_;
    const char* const end_;
    QString rootPath_;

    std::string keyScratch_, valueScratch_, capture_;
    std::string idRaw_, sourceRaw_, targetRaw_;
    std::vector<bool> walkStack_;

    SharedTexts nodeIds_, sourceFiles_, relations_;
    bool topIsObject_ = false;
    bool schemaAboveMax_ = false;
    std::optional<QString> graphifyVersion_;
    ListMember nodes_, links_, edges_;
    QList<KnowledgeNode> nodeValues_;
    QList<KnowledgeEdge> linkValues_, edgeValues_;
    // Per link, where the nodes its ends name stand in nodeValues_ (-1 where none is known yet).
    std::vector<std::array<qint32, 2>> linkNodes_, edgeNodes_;
    quint32 nodesGeneration_ = 1;
    bool endsNamedNodes_ = false;
    bool endNodesKnown_ = true;
};

// The JSON library's reading of a text the reader refused, for the words of its refusal: a handler
// that keeps nothing but the error.
class ErrorOnly {
public:
    using Number = nlohmann::json;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Number::number_integer_t) { return true; }
    bool number_unsigned(Number::number_unsigned_t) { return true; }
    bool number_float(Number::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Number::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_object() { return true; }
    bool end_array() { return true; }
    bool key(std::string&) { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error)
    {
        message = QStringLiteral("%1 (at byte %2)").arg(QString::fromUtf8(error.what())).arg(position);
        return false;
    }
    QString message;
};

QString refusalWords(const QByteArray& text)
{
    ErrorOnly handler;
    const char* begin = text.constData();
    if (nlohmann::json::sax_parse(begin, begin + text.size(), &handler))
        return QStringLiteral("not JSON as the graph file reads it");
    return handler.message;
}

} // namespace

GraphifyReadResult GraphifyGraphReader::read(const QByteArray& text, const QString& rootPath) const
{
    GraphifyPartsResult read = readParts(text, rootPath);
    if (!read.parts)
        return {nullptr, read.status};
    GraphifyGraphParts& parts = *read.parts;
    // Every edge is scoped to the file's nodes, which a graph of them alone does anyway; scoped, the
    // edges may name their nodes by position.
    const qsizetype nodes = parts.nodes.size(), edges = parts.edges.size();
    return {std::make_shared<const KnowledgeGraph>(std::move(parts.nodes), std::move(parts.edges), read.status,
                                                   std::move(parts.version), nodes, edges,
                                                   std::span<const std::array<qint32, 2>>(parts.edgeNodes)),
            read.status};
}

GraphifyPartsResult GraphifyGraphReader::readParts(const QByteArray& text, const QString& rootPath) const
{
    GraphFileReader reader(text, rootPath);
    try {
        reader.read();
    } catch (const NotJson&) {
        return GraphFileReader::refuse(GraphifyStatus::unreadable, refusalWords(text));
    }
    return reader.finish();
}

} // namespace varnel::knowledge_graph
