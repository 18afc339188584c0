#include "knowledge_graph/corpus/graphify_graph_reader.h"

#include "base/json.h"
#include "knowledge_graph/corpus/knowledge_limits.h"
#include "knowledge_graph/corpus/knowledge_logging.h"

#include <QStringList>
#include <bit>
#include <charconv>
#include <deque>
#include <unordered_map>
#include <vector>

namespace varnel::knowledge_graph {

namespace {

using SaxJson = nlohmann::json;

// A scalar as the member rules read it: JSON null counts as missing, strings by their content, and
// anything else by its compact JSON text.
struct Scalar {
    enum class Type { null, string, integer, other } type = Type::null;
    std::string text;
    bool aboveMaxSchema = false;
};

enum class Slot {
    ignore, topLevel, graph, nodes, links, edges, schemaVersion, graphifyVersion, node, link,
    nodeId, nodeLabel, nodeKind, fileType, sourceFile, sourceLocation, rationale, rationaleElement,
    linkSource, linkTarget, linkRelation, linkConfidence,
};

enum class FrameKind { top, graph, nodes, links, edges, node, link, rationale };

struct Frame {
    FrameKind kind;
    std::string key;
};

// What a member holding a list was, in its last occurrence.
struct ListMember {
    enum class Form { missing, null, array, other } form = Form::missing;
    qsizetype count = 0;
};

struct NodeDraft {
    std::optional<std::string> id, label, nodeKind, fileType, sourceFile, sourceLocation;
    enum class RationaleForm { none, string, array } rationaleForm = RationaleForm::none;
    std::string rationale;
    std::vector<std::string> rationaleParts;
};

struct LinkDraft {
    bool fromEdges = false;
    std::optional<std::string> source, target, relation;
    KnowledgeConfidence confidence = KnowledgeConfidence::extracted;
};

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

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
std::optional<qint64> firstNumber(const std::string& text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto begin = std::find_if(text.begin(), text.end(), isDigit);
    if (begin == text.end())
        return std::nullopt;
    auto end = std::find_if_not(begin, text.end(), isDigit);
    qint64 value = 0;
    const auto [stop, error] = std::from_chars(&*begin, &*begin + (end - begin), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// The ids of the nodes read so far by their UTF-8 text, so that a link's ends can share the text of
// the node they name. A flat table with Qt's seeded hash: the file chooses its ids, so it must not be
// able to choose ones that all land in one slot.
class NodeIdTexts {
public:
    // The text kept for `raw`, made and kept when it is new.
    const QString& add(const std::string& raw)
    {
        if ((entries_.size() + 1) * 2 > slots_.size())
            grow();
        const size_t hash = hashOf(raw);
        std::size_t slot = slotOf(hash);
        for (;; slot = (slot + 1) & (slots_.size() - 1)) {
            const Slot& taken = slots_[slot];
            if (!taken.used)
                break;
            if (taken.hash == hash && entries_[taken.entry].first == raw)
                return entries_[taken.entry].second;
        }
        slots_[slot] = {hash, quint32(entries_.size()), true};
        entries_.emplace_back(raw, fromUtf8(raw));
        return entries_.back().second;
    }

    // The text kept for `raw`, or null.
    const QString* find(const std::string& raw) const
    {
        if (slots_.empty())
            return nullptr;
        const size_t hash = hashOf(raw);
        for (std::size_t slot = slotOf(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            const Slot& taken = slots_[slot];
            if (!taken.used)
                return nullptr;
            if (taken.hash == hash && entries_[taken.entry].first == raw)
                return &entries_[taken.entry].second;
        }
    }

private:
    struct Slot {
        size_t hash = 0;
        quint32 entry = 0;
        bool used = false;
    };

    static size_t hashOf(const std::string& raw)
    {
        return qHash(QByteArrayView(raw.data(), qsizetype(raw.size())), QHashSeed::globalSeed());
    }
    std::size_t slotOf(size_t hash) const { return std::size_t((quint64(hash) * 0x9e3779b97f4a7c15u) >> shift_); }

    void grow()
    {
        const std::size_t size = std::max<std::size_t>(slots_.size() * 2, 1024);
        shift_ = 64 - std::countr_zero(size);
        slots_.assign(size, Slot{});
        for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
            const size_t hash = hashOf(entries_[entry].first);
            std::size_t slot = slotOf(hash);
            while (slots_[slot].used)
                slot = (slot + 1) & (size - 1);
            slots_[slot] = {hash, quint32(entry), true};
        }
    }

    std::vector<Slot> slots_;
    int shift_ = 64;
    std::deque<std::pair<std::string, QString>> entries_;
};

// Receives the parser's events. Only the first few levels have frames; everything below a member it
// does not read is only counted, and a non-string value it reads is written out as compact text.
class GraphFileHandler {
public:
    explicit GraphFileHandler(QString rootPath) : rootPath_(std::move(rootPath)) {}

    bool null() { return scalar(Scalar{Scalar::Type::null, "null"}); }
    bool boolean(bool value) { return scalar(Scalar{Scalar::Type::other, value ? "true" : "false"}); }
    bool number_integer(SaxJson::number_integer_t value)
    {
        return scalar(Scalar{Scalar::Type::integer, std::to_string(value), value > maxGraphifySchemaVersion});
    }
    bool number_unsigned(SaxJson::number_unsigned_t value)
    {
        return scalar(Scalar{Scalar::Type::integer, std::to_string(value), value > quint64(maxGraphifySchemaVersion)});
    }
    bool number_float(SaxJson::number_float_t value, const std::string&)
    {
        return scalar(Scalar{Scalar::Type::other, Json(value).dump()});
    }
    bool string(std::string& value) { return scalar(Scalar{Scalar::Type::string, std::move(value)}); }
    bool binary(SaxJson::binary_t&) { return true; } // JSON text has no binary values
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close('}'); }
    bool end_array() { return close(']'); }
    bool key(std::string& name)
    {
        if (capturing_) {
            if (needComma_)
                capture_ += ',';
            capture_ += Json(name).dump();
            capture_ += ':';
            needComma_ = false;
        } else if (skipDepth_ == 0) {
            frames_.back().key = std::move(name);
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error)
    {
        errorMessage_ = QStringLiteral("%1 (at byte %2)").arg(QString::fromUtf8(error.what())).arg(position);
        return false;
    }

    GraphifyPartsResult finish(bool parsed)
    {
        if (!parsed)
            return refuse(GraphifyStatus::unreadable, errorMessage_);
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
        return {std::move(parts), GraphifyStatus::merged};
    }

private:
    static GraphifyPartsResult refuse(GraphifyStatus status, const QString& reason)
    {
        qCInfo(lcKnowledgeGraph).noquote() << "graph file refused as" << toString(status) << "-" << reason;
        return {std::nullopt, status};
    }

    Slot currentSlot() const
    {
        if (frames_.empty())
            return Slot::topLevel;
        const Frame& frame = frames_.back();
        const std::string& key = frame.key;
        switch (frame.kind) {
        case FrameKind::top:
            return key == "graph" ? Slot::graph : key == "nodes" ? Slot::nodes : key == "links" ? Slot::links
                 : key == "edges" ? Slot::edges : Slot::ignore;
        case FrameKind::graph:
            return key == "schema_version" ? Slot::schemaVersion : key == "graphify_version" ? Slot::graphifyVersion : Slot::ignore;
        case FrameKind::nodes:
            return Slot::node;
        case FrameKind::links:
        case FrameKind::edges:
            return Slot::link;
        case FrameKind::node:
            return key == "id" ? Slot::nodeId : key == "label" ? Slot::nodeLabel : key == "node_kind" ? Slot::nodeKind
                 : key == "file_type" ? Slot::fileType : key == "source_file" ? Slot::sourceFile
                 : key == "source_location" ? Slot::sourceLocation : key == "rationale" ? Slot::rationale : Slot::ignore;
        case FrameKind::link:
            return key == "source" ? Slot::linkSource : key == "target" ? Slot::linkTarget : key == "relation" ? Slot::linkRelation
                 : key == "confidence" ? Slot::linkConfidence : Slot::ignore;
        case FrameKind::rationale:
            return Slot::rationaleElement;
        }
        return Slot::ignore;
    }

    ListMember& listFor(Slot slot) { return slot == Slot::nodes ? nodes_ : slot == Slot::links ? links_ : edges_; }

    void restartList(Slot slot, ListMember::Form form)
    {
        listFor(slot) = ListMember{form, 0};
        if (slot == Slot::nodes)
            nodeValues_.clear();
        else if (slot == Slot::links)
            linkValues_.clear();
        else
            edgeValues_.clear();
    }

    // Counts one element of the node or link list; true when it is still to be built.
    bool countElement(Slot slot)
    {
        const bool links = frames_.back().kind != FrameKind::nodes;
        ListMember& member = links ? (frames_.back().kind == FrameKind::links ? links_ : edges_) : nodes_;
        ++member.count;
        return member.count <= (links ? maxGraphifyLinks : maxGraphifyNodes);
    }

    bool scalar(Scalar value)
    {
        if (capturing_) {
            if (needComma_)
                capture_ += ',';
            capture_ += value.type == Scalar::Type::string ? Json(value.text).dump() : value.text;
            needComma_ = true;
            return true;
        }
        if (skipDepth_ == 0)
            assign(currentSlot(), value);
        return true;
    }

    static std::optional<std::string> textForm(Scalar& value)
    {
        return value.type == Scalar::Type::null ? std::nullopt : std::optional<std::string>(std::move(value.text));
    }

    static std::optional<std::string> stringOnly(Scalar& value)
    {
        return value.type == Scalar::Type::string ? std::optional<std::string>(std::move(value.text)) : std::nullopt;
    }

    // A member's value in its last occurrence. A container arrives here as an `other` scalar.
    void assign(Slot slot, Scalar& value)
    {
        const bool isString = value.type == Scalar::Type::string;
        switch (slot) {
        case Slot::topLevel:
            topIsObject_ = false;
            break;
        case Slot::graph:
            schemaAboveMax_ = false;
            graphifyVersion_.reset();
            break;
        case Slot::nodes:
        case Slot::links:
        case Slot::edges:
            restartList(slot, value.type == Scalar::Type::null ? ListMember::Form::null : ListMember::Form::other);
            break;
        case Slot::node:
        case Slot::link:
            countElement(slot);
            break;
        case Slot::schemaVersion:
            schemaAboveMax_ = value.type == Scalar::Type::integer && value.aboveMaxSchema;
            break;
        case Slot::graphifyVersion:
            graphifyVersion_ = isString ? std::optional<QString>(fromUtf8(value.text)) : std::nullopt;
            break;
        case Slot::nodeId: node_.id = textForm(value); break;
        case Slot::nodeLabel: node_.label = textForm(value); break;
        case Slot::nodeKind: node_.nodeKind = stringOnly(value); break;
        case Slot::fileType: node_.fileType = stringOnly(value); break;
        case Slot::sourceFile: node_.sourceFile = stringOnly(value); break;
        case Slot::sourceLocation: node_.sourceLocation = stringOnly(value); break;
        case Slot::rationale:
            node_.rationaleForm = isString ? NodeDraft::RationaleForm::string : NodeDraft::RationaleForm::none;
            node_.rationale = isString ? std::move(value.text) : std::string();
            break;
        case Slot::rationaleElement:
            if (isString)
                node_.rationaleParts.push_back(std::move(value.text));
            break;
        case Slot::linkSource: link_.source = textForm(value); break;
        case Slot::linkTarget: link_.target = textForm(value); break;
        case Slot::linkRelation: link_.relation = textForm(value); break;
        case Slot::linkConfidence:
            link_.confidence = value.type == Scalar::Type::null || (isString && value.text == "EXTRACTED")
                ? KnowledgeConfidence::extracted
                : isString && value.text == "INFERRED" ? KnowledgeConfidence::inferred : KnowledgeConfidence::ambiguous;
            break;
        case Slot::ignore:
            break;
        }
    }

    bool open(bool object)
    {
        if (capturing_) {
            if (needComma_)
                capture_ += ',';
            capture_ += object ? '{' : '[';
            needComma_ = false;
            ++captureDepth_;
            return true;
        }
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        const Slot slot = currentSlot();
        switch (slot) {
        case Slot::topLevel:
            topIsObject_ = object;
            return object ? push(FrameKind::top) : skip();
        case Slot::graph:
            schemaAboveMax_ = false;
            graphifyVersion_.reset();
            return object ? push(FrameKind::graph) : skip();
        case Slot::nodes:
        case Slot::links:
        case Slot::edges:
            restartList(slot, object ? ListMember::Form::other : ListMember::Form::array);
            if (object)
                return skip();
            return push(slot == Slot::nodes ? FrameKind::nodes : slot == Slot::links ? FrameKind::links : FrameKind::edges);
        case Slot::node:
        case Slot::link: {
            const bool fromEdges = frames_.back().kind == FrameKind::edges;
            if (!countElement(slot) || !object)
                return skip();
            if (slot == Slot::node)
                node_ = NodeDraft();
            else
                link_ = LinkDraft{.fromEdges = fromEdges};
            return push(slot == Slot::node ? FrameKind::node : FrameKind::link);
        }
        case Slot::nodeId:
        case Slot::nodeLabel:
        case Slot::linkSource:
        case Slot::linkTarget:
        case Slot::linkRelation:
            capturing_ = true;
            captureSlot_ = slot;
            captureDepth_ = 1;
            capture_.assign(1, object ? '{' : '[');
            needComma_ = false;
            return true;
        case Slot::rationale:
            node_.rationaleForm = object ? NodeDraft::RationaleForm::none : NodeDraft::RationaleForm::array;
            node_.rationale.clear();
            node_.rationaleParts.clear();
            return object ? skip() : push(FrameKind::rationale);
        default: {
            Scalar container{Scalar::Type::other};
            assign(slot, container);
            return skip();
        }
        }
    }

    bool close(char bracket)
    {
        if (capturing_) {
            capture_ += bracket;
            needComma_ = true;
            if (--captureDepth_ == 0) {
                capturing_ = false;
                Scalar whole{Scalar::Type::other, std::move(capture_)};
                capture_.clear();
                assign(captureSlot_, whole);
            }
            return true;
        }
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        const FrameKind kind = frames_.back().kind;
        frames_.pop_back();
        if (kind == FrameKind::node)
            finishNode();
        else if (kind == FrameKind::link)
            finishLink();
        return true;
    }

    bool push(FrameKind kind)
    {
        frames_.push_back(Frame{kind, {}});
        return true;
    }

    bool skip()
    {
        skipDepth_ = 1;
        return true;
    }

    void finishNode()
    {
        NodeDraft draft = std::exchange(node_, NodeDraft());
        if (!draft.id)
            return;
        KnowledgeNode node;
        node.id = nodeIds_.add(*draft.id);
        node.label = draft.label ? fromUtf8(*draft.label) : node.id;
        node.kind = draft.nodeKind == "page"      ? KnowledgeNodeKind::page
                  : draft.nodeKind == "heading"   ? KnowledgeNodeKind::heading
                  : draft.fileType == "code"      ? KnowledgeNodeKind::code
                  : draft.fileType == "rationale" ? KnowledgeNodeKind::rationale
                                                  : KnowledgeNodeKind::concept_;
        if (draft.sourceFile && !draft.sourceFile->empty())
            node.sourceFile = sourceFileText(*draft.sourceFile);
        if (draft.sourceLocation)
            node.line = firstNumber(*draft.sourceLocation);
        if (draft.rationaleForm == NodeDraft::RationaleForm::string) {
            node.rationale = fromUtf8(draft.rationale);
        } else if (draft.rationaleForm == NodeDraft::RationaleForm::array) {
            QStringList parts;
            for (const std::string& part : draft.rationaleParts)
                parts.append(fromUtf8(part));
            node.rationale = parts.join(QStringLiteral("\n\n"));
        }
        nodeValues_.append(std::move(node));
    }

    void finishLink()
    {
        LinkDraft draft = std::exchange(link_, LinkDraft());
        if (!draft.source || !draft.target)
            return;
        KnowledgeEdge edge{.source = endText(*draft.source), .target = endText(*draft.target),
                           .relation = draft.relation ? sharedText(relations_, *draft.relation) : QStringLiteral("related"),
                           .confidence = draft.confidence};
        (draft.fromEdges ? edgeValues_ : linkValues_).append(std::move(edge));
    }

    using SharedTexts = std::unordered_map<std::string, QString>;

    // A link's end shares the text of the node it names: the graph then tells the two equal without
    // reading their characters, and the file's few hundred thousand ends need no text of their own.
    QString endText(const std::string& raw) const
    {
        const QString* found = nodeIds_.find(raw);
        return found ? *found : fromUtf8(raw);
    }

    static const QString& sharedText(SharedTexts& texts, const std::string& raw)
    {
        auto found = texts.find(raw);
        if (found == texts.end())
            found = texts.emplace(raw, fromUtf8(raw)).first;
        return found->second;
    }

    // Thousands of nodes share a few hundred files: each distinct path is made relative once and its
    // text shared by every node of that file.
    const QString& sourceFileText(const std::string& raw)
    {
        auto found = sourceFiles_.find(raw);
        if (found == sourceFiles_.end()) {
            const QString path = fromUtf8(raw);
            found = sourceFiles_.emplace(raw, relativeInside(path, rootPath_).value_or(path).replace(u'\\', u'/')).first;
        }
        return found->second;
    }

    QString rootPath_;
    SharedTexts sourceFiles_;
    // Relations are a handful of words repeated on every link.
    SharedTexts relations_;
    // The ids of the nodes read so far.
    NodeIdTexts nodeIds_;
    QString errorMessage_;
    std::vector<Frame> frames_;
    std::size_t skipDepth_ = 0;

    bool capturing_ = false;
    Slot captureSlot_ = Slot::ignore;
    std::size_t captureDepth_ = 0;
    std::string capture_;
    bool needComma_ = false;

    bool topIsObject_ = false;
    bool schemaAboveMax_ = false;
    std::optional<QString> graphifyVersion_;
    ListMember nodes_, links_, edges_;
    QList<KnowledgeNode> nodeValues_;
    QList<KnowledgeEdge> linkValues_, edgeValues_;
    NodeDraft node_;
    LinkDraft link_;
};

} // namespace

GraphifyReadResult GraphifyGraphReader::read(const QByteArray& text, const QString& rootPath) const
{
    GraphifyPartsResult read = readParts(text, rootPath);
    if (!read.parts)
        return {nullptr, read.status};
    GraphifyGraphParts& parts = *read.parts;
    return {std::make_shared<const KnowledgeGraph>(parts.nodes, parts.edges, read.status, std::move(parts.version)),
            read.status};
}

GraphifyPartsResult GraphifyGraphReader::readParts(const QByteArray& text, const QString& rootPath) const
{
    GraphFileHandler handler(rootPath);
    const char* begin = text.constData();
    const bool parsed = SaxJson::sax_parse(begin, begin + text.size(), &handler);
    return handler.finish(parsed);
}

} // namespace varnel::knowledge_graph
