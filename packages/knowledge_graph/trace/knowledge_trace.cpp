/*
 * Converts a retrieval trace and its parts to and from JSON, and gives them a text form and a
 * hash. Reading goes through TraceMemberReader: KnowledgeTrace::fromJson() opens one on the root,
 * and the read functions for nodes, hops and evidence open another on their own object with its
 * path, so a FormatError from deep inside still names the full path. Writing mirrors this:
 * toJson() of the trace calls toJson() of its elements. A member left out when writing has to read
 * back as the value that caused it to be left out, so the two sides must be changed together.
 */
#include "knowledge_graph/trace/knowledge_trace.h"

#include "base/failures.h"
#include "knowledge_graph/graph/knowledge_value_text.h"

#include <limits>

namespace varnel::knowledge_graph {

namespace {

// Reads one object of a trace; every refusal names the member by its path from the trace's root.
class TraceMemberReader {
public:
    // Keeps a reference to the object, not a copy, so the Json must outlive the reader. The read
    // functions below use it as a local for that reason.
    TraceMemberReader(const Json& object, QString path) : object_(object), path_(std::move(path))
    {
        if (!object.is_object())
            refuse(path_, QStringLiteral("의 형식이 다르다: %1 (기대 Map)").arg(jsonTypeName(object)));
    }

    QString requiredString(const char* key) const { return text(required(key), pathOf(key)); }
    std::optional<QString> optionalString(const char* key) const
    {
        // A member that is null counts as absent here. A required member that is null is found,
        // but then refused by the type check.
        const Json* value = optional(key);
        return value ? std::optional<QString>(text(*value, pathOf(key))) : std::nullopt;
    }
    qint64 requiredInteger(const char* key) const { return integer(required(key), pathOf(key)); }
    std::optional<qint64> optionalInteger(const char* key) const
    {
        const Json* value = optional(key);
        return value ? std::optional<qint64>(integer(*value, pathOf(key))) : std::nullopt;
    }
    // An integer is taken as a real, so a score written as 1000 reads as 1000.0.
    double optionalNumber(const char* key) const
    {
        // Absent or null gives 0, which is what toJson() of a node leaves out.
        const Json* value = optional(key);
        if (!value)
            return 0;
        if (!value->is_number())
            mismatch(*value, pathOf(key), QStringLiteral("double"));
        return value->get<double>();
    }
    bool optionalBool(const char* key) const
    {
        const Json* value = optional(key);
        if (!value)
            return false;
        if (!value->is_boolean())
            mismatch(*value, pathOf(key), QStringLiteral("bool"));
        return value->get<bool>();
    }
    // text() has the signature that optionalObjects() expects of `read`, a value and its path, so
    // strings share the loop used for objects.
    QList<QString> optionalStrings(const char* key) const { return optionalObjects<QString>(key, text); }
    template <class T, class Read>
    QList<T> optionalObjects(const char* key, Read read) const
    {
        // An absent or null member gives an empty list. The first element that `read` refuses
        // throws out of the loop, so no partly filled list is returned.
        QList<T> out;
        const Json* value = optional(key);
        if (!value)
            return out;
        const QString path = pathOf(key);
        if (!value->is_array())
            mismatch(*value, path, QStringLiteral("List"));
        out.reserve(qsizetype(value->size()));
        // The index becomes part of the path: element 2 of "evidence" is read with the path
        // "evidence[2]", and its reader then reports a bad member as "evidence[2].sourceFile".
        for (std::size_t i = 0; i < value->size(); ++i)
            out.append(read((*value)[i], elementPath(path, i)));
        return out;
    }
    template <class E>
    E requiredEnum(const char* key) const { return enumValue<E>(requiredString(key), pathOf(key)); }
    template <class E>
    E optionalEnum(const char* key, E fallback) const
    {
        // The fallback covers only an absent or null member; a name that parseEnum() does not know
        // is still refused.
        const std::optional<QString> name = optionalString(key);
        return name ? enumValue<E>(*name, pathOf(key)) : fallback;
    }

private:
    QString pathOf(const char* key) const
    {
        // An empty path marks the root, so its members are named without a leading dot.
        const QString name = QString::fromLatin1(key);
        return path_.isEmpty() ? name : path_ + QLatin1Char('.') + name;
    }
    static QString elementPath(const QString& path, std::size_t index)
    {
        return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    }
    const Json* optional(const char* key) const
    {
        // Folds "not there" and "there but null" into one nullptr, so the optional readers need a
        // single test.
        const auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    const Json& required(const char* key) const
    {
        // Only absence is refused here. The returned reference points into object_, and its type
        // is left to text() or integer() to check.
        const auto it = object_.find(key);
        if (it == object_.end())
            refuse(pathOf(key), QStringLiteral("이(가) 없다"));
        return *it;
    }
    static QString text(const Json& value, const QString& path)
    {
        if (!value.is_string())
            mismatch(value, path, QStringLiteral("String"));
        return fromStd(value.get_ref<const std::string&>());
    }
    static qint64 integer(const Json& value, const QString& path)
    {
        // A real number is refused even when it is whole: 3 passes, 3.0 does not.
        if (!value.is_number_integer())
            mismatch(value, path, QStringLiteral("int"));
        // Values above the signed range are held as unsigned. Without this test
        // 9223372036854775808 would turn negative in the conversion below instead of being
        // refused.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            refuse(path, QStringLiteral("의 값이 int 범위를 벗어난다: %1").arg(value.get<quint64>()));
        return value.get<qint64>();
    }
    template <class E>
    static E enumValue(const QString& name, const QString& path)
    {
        const std::optional<E> value = parseEnum<E>(name);
        if (!value)
            refuse(path, QStringLiteral("의 값을 알 수 없다: \"%1\"").arg(name));
        return *value;
    }
    [[noreturn]] static void mismatch(const Json& found, const QString& path, const QString& expected)
    {
        refuse(path, QStringLiteral("의 형식이 다르다: %1 (기대 %2)").arg(jsonTypeName(found), expected));
    }
    // The single place where the reader throws. As it never returns, the callers above can use the
    // value right after their check without an else branch.
    [[noreturn]] static void refuse(const QString& path, const QString& reason)
    {
        const QString where = path.isEmpty() ? QStringLiteral("트레이스") : QStringLiteral("필드 `%1`").arg(path);
        throw FormatError(where + QLatin1Char(' ') + reason);
    }

    const Json& object_;
    QString path_;
};

Json traceStrings(const QList<QString>& values)
{
    // Starts as an array on purpose: a default Json is null, so an empty list would otherwise be
    // written as null instead of [].
    Json out = Json::array();
    for (const QString& value : values)
        out.push_back(toStd(value));
    return out;
}

template <class T>
Json traceObjects(const QList<T>& values)
{
    Json out = Json::array();
    for (const T& value : values)
        out.push_back(value.toJson());
    return out;
}

// The initializers run in the order written, so when several members are bad, the first one in
// this order is the one reported.
KnowledgeTraceNode readTraceNode(const Json& object, const QString& path)
{
    const TraceMemberReader in(object, path);
    return KnowledgeTraceNode{
        .id = in.requiredString("id"),
        .label = in.requiredString("label"),
        .kind = in.requiredEnum<KnowledgeNodeKind>("kind"),
        .distance = in.requiredInteger("distance"),
        .sourceFile = in.optionalString("sourceFile"),
        .line = in.optionalInteger("line"),
        .score = in.optionalNumber("score"),
        .parent = in.optionalString("parent"),
    };
}

KnowledgeHop readTraceHop(const Json& object, const QString& path)
{
    const TraceMemberReader in(object, path);
    // `confidence` falls back to extracted because KnowledgeHop::toJson() omits exactly that
    // value.
    return KnowledgeHop{
        .source = in.requiredString("source"),
        .target = in.requiredString("target"),
        .relation = in.requiredString("relation"),
        .depth = in.requiredInteger("depth"),
        .confidence = in.optionalEnum("confidence", KnowledgeConfidence::extracted),
        .reached = in.optionalString("reached"),
    };
}

KnowledgeEvidence readTraceEvidence(const Json& object, const QString& path)
{
    const TraceMemberReader in(object, path);
    // The fallbacks for excerpt, truncated, terms and via match what KnowledgeEvidence::toJson()
    // leaves out: an empty text, false and empty lists. An absent line or endLine stays nullopt.
    return KnowledgeEvidence{
        .rank = in.requiredInteger("rank"),
        .nodeId = in.requiredString("nodeId"),
        .label = in.requiredString("label"),
        .kind = in.requiredEnum<KnowledgeNodeKind>("kind"),
        .sourceFile = in.requiredString("sourceFile"),
        .line = in.optionalInteger("line"),
        .endLine = in.optionalInteger("endLine"),
        .excerpt = in.optionalString("excerpt").value_or(QString()),
        .truncated = in.optionalBool("truncated"),
        .terms = in.optionalStrings("terms"),
        .via = in.optionalStrings("via"),
    };
}

QString traceListText(const QList<QString>& values) { return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']'); }

template <class T>
QString traceObjectsText(const QList<T>& values)
{
    QList<QString> texts;
    for (const T& value : values)
        texts.append(value.toString());
    return traceListText(texts);
}

} // namespace

// Optional members are written only when set, so an absent sourceFile, line or parent comes back
// as nullopt rather than as an empty or zero value.
Json KnowledgeTraceNode::toJson() const
{
    Json out = Json::object();
    out["id"] = toStd(id);
    out["label"] = toStd(label);
    out["kind"] = toStd(enumName(kind));
    out["distance"] = distance;
    if (sourceFile)
        out["sourceFile"] = toStd(*sourceFile);
    if (line)
        out["line"] = *line;
    // A score of 0 is omitted, and optionalNumber() gives 0 for the missing member.
    if (score > 0)
        out["score"] = score;
    if (parent)
        out["parent"] = toStd(*parent);
    return out;
}

// The empty path makes this object the root of its error messages: a missing label is reported as
// "label", without a list index in front.
KnowledgeTraceNode KnowledgeTraceNode::fromJson(const Json& object) { return readTraceNode(object, {}); }

QString KnowledgeTraceNode::toString() const
{
    // The values go into one arg() call, which fills the markers in a single pass, so a label
    // containing "%2" is kept as text. The qualified toString() is needed because the member of
    // that name hides the one for enums.
    return QStringLiteral("KnowledgeTraceNode(id: %1, label: %2, kind: %3, distance: %4, sourceFile: %5, line: %6, score: %7, parent: %8)")
        .arg(id, label, knowledge_graph::toString(kind), QString::number(distance), detail::optionalValueText(sourceFile),
             detail::optionalValueText(line), QString::number(score), detail::optionalValueText(parent));
}

Json KnowledgeHop::toJson() const
{
    Json out = Json::object();
    out["source"] = toStd(source);
    out["target"] = toStd(target);
    out["relation"] = toStd(relation);
    out["depth"] = depth;
    // Changing this default means changing the fallback in readTraceHop() as well; otherwise hops
    // already stored without the member would read back with another confidence.
    if (confidence != KnowledgeConfidence::extracted)
        out["confidence"] = toStd(enumName(confidence));
    if (reached)
        out["reached"] = toStd(*reached);
    return out;
}

KnowledgeHop KnowledgeHop::fromJson(const Json& object) { return readTraceHop(object, {}); }

QString KnowledgeHop::toString() const
{
    return QStringLiteral("KnowledgeHop(source: %1, target: %2, relation: %3, depth: %4, confidence: %5, reached: %6)")
        .arg(source, target, relation, QString::number(depth), knowledge_graph::toString(confidence),
             detail::optionalValueText(reached));
}

QString KnowledgeEvidence::location() const
{
    if (line && endLine && *line < *endLine)
        return sourceFile + QLatin1Char(':') + QString::number(*line) + QLatin1Char('-') + QString::number(*endLine);
    if (line)
        return sourceFile + QLatin1Char(':') + QString::number(*line);
    return sourceFile;
}

Json KnowledgeEvidence::toJson() const
{
    Json out = Json::object();
    out["rank"] = rank;
    out["nodeId"] = toStd(nodeId);
    out["label"] = toStd(label);
    out["kind"] = toStd(enumName(kind));
    out["sourceFile"] = toStd(sourceFile);
    if (line)
        out["line"] = *line;
    if (endLine)
        out["endLine"] = *endLine;
    // From here on members appear only when they carry something; the required ones above are
    // written even when empty, because readTraceEvidence() refuses an object without them.
    if (!excerpt.isEmpty())
        out["excerpt"] = toStd(excerpt);
    if (truncated)
        out["truncated"] = true;
    if (!terms.isEmpty())
        out["terms"] = traceStrings(terms);
    if (!via.isEmpty())
        out["via"] = traceStrings(via);
    return out;
}

KnowledgeEvidence KnowledgeEvidence::fromJson(const Json& object) { return readTraceEvidence(object, {}); }

QString KnowledgeEvidence::toString() const
{
    return QStringLiteral("KnowledgeEvidence(rank: %1, nodeId: %2, label: %3, kind: %4, sourceFile: %5, line: %6, "
                          "endLine: %7, excerpt: %8, truncated: %9, terms: %10, via: %11)")
        .arg(QString::number(rank), nodeId, label, knowledge_graph::toString(kind), sourceFile, detail::optionalValueText(line),
             detail::optionalValueText(endLine), excerpt, truncated ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(traceListText(terms), traceListText(via));
}

// Searches in list order and returns a copy of the first match, so changing the result does not
// change the trace. With an unknown id the result is nullopt.
std::optional<KnowledgeEvidence> KnowledgeTrace::evidenceFor(const QString& nodeId) const
{
    for (const KnowledgeEvidence& item : evidence)
        if (item.nodeId == nodeId)
            return item;
    return std::nullopt;
}

Json KnowledgeTrace::toJson() const
{
    // Unlike the parts, the trace writes its members unconditionally: empty lists appear as [] and
    // counts of 0 as 0.
    Json out = Json::object();
    out["version"] = 1;
    out["question"] = toStd(question);
    out["terms"] = traceStrings(terms);
    out["missing"] = traceStrings(missing);
    out["traversal"] = toStd(enumName(traversal));
    out["depth"] = depth;
    out["seeds"] = traceStrings(seeds);
    out["nodes"] = traceObjects(nodes);
    out["hops"] = traceObjects(hops);
    out["evidence"] = traceObjects(evidence);
    out["visited"] = visited;
    out["graphSize"] = graphSize;
    return out;
}

KnowledgeTrace KnowledgeTrace::fromJson(const Json& object)
{
    const TraceMemberReader in(object, {});
    // Only `question` is required. The other fallbacks equal the defaults of the struct, such as
    // bfs and a depth of 2, so an object holding just a question reads as a trace with nothing
    // found.
    return KnowledgeTrace{
        .question = in.requiredString("question"),
        .terms = in.optionalStrings("terms"),
        .missing = in.optionalStrings("missing"),
        .traversal = in.optionalEnum("traversal", KnowledgeTraversal::bfs),
        .depth = in.optionalInteger("depth").value_or(2),
        .seeds = in.optionalStrings("seeds"),
        .nodes = in.optionalObjects<KnowledgeTraceNode>("nodes", readTraceNode),
        .hops = in.optionalObjects<KnowledgeHop>("hops", readTraceHop),
        .evidence = in.optionalObjects<KnowledgeEvidence>("evidence", readTraceEvidence),
        .visited = in.optionalInteger("visited").value_or(0),
        .graphSize = in.optionalInteger("graphSize").value_or(0),
    };
}

QString KnowledgeTrace::toString() const
{
    return QStringLiteral("KnowledgeTrace(question: %1, terms: %2, missing: %3, traversal: %4, depth: %5, seeds: %6, "
                          "nodes: %7, hops: %8, evidence: %9, visited: %10, graphSize: %11)")
        .arg(question, traceListText(terms), traceListText(missing), knowledge_graph::toString(traversal),
             QString::number(depth), traceListText(seeds), traceObjectsText(nodes), traceObjectsText(hops),
             traceObjectsText(evidence))
        .arg(QString::number(visited), QString::number(graphSize));
}

size_t qHash(const KnowledgeTraceNode& node, size_t seed)
{
    // An absent value is hashed like an empty text or -1. An absent and an empty sourceFile may
    // therefore share a hash, which is harmless because operator== still tells them apart; equal
    // nodes get equal hashes.
    return qHashMulti(seed, node.id, node.label, int(node.kind), node.distance, node.sourceFile.value_or(QString()),
                      node.line.value_or(-1), node.score, node.parent.value_or(QString()));
}

size_t qHash(const KnowledgeHop& hop, size_t seed)
{
    return qHashMulti(seed, hop.source, hop.target, hop.relation, hop.depth, int(hop.confidence),
                      hop.reached.value_or(QString()));
}

size_t qHash(const KnowledgeEvidence& evidence, size_t seed)
{
    // Takes in the same members that operator== compares. A new member that takes part in equality
    // may be left out here at the cost of more collisions, but nothing may be hashed that equality
    // ignores.
    return qHashMulti(seed, evidence.rank, evidence.nodeId, evidence.label, int(evidence.kind), evidence.sourceFile,
                      evidence.line.value_or(-1), evidence.endLine.value_or(-1), evidence.excerpt, evidence.truncated,
                      evidence.terms, evidence.via);
}

size_t qHash(const KnowledgeTrace& trace, size_t seed)
{
    // qHashRange() calls the qHash() overloads above for the elements and depends on their order,
    // as list equality does.
    return qHashMulti(seed, trace.question, trace.terms, trace.missing, int(trace.traversal), trace.depth, trace.seeds,
                      qHashRange(trace.nodes.begin(), trace.nodes.end()), qHashRange(trace.hops.begin(), trace.hops.end()),
                      qHashRange(trace.evidence.begin(), trace.evidence.end()), trace.visited, trace.graphSize);
}

// GoogleTest finds these overloads by argument type and uses them to print a value in a failed
// assertion, in place of its raw bytes.
void PrintTo(const KnowledgeTraceNode& node, std::ostream* out) { *out << node.toString().toStdString(); }
void PrintTo(const KnowledgeHop& hop, std::ostream* out) { *out << hop.toString().toStdString(); }
void PrintTo(const KnowledgeEvidence& evidence, std::ostream* out) { *out << evidence.toString().toStdString(); }
void PrintTo(const KnowledgeTrace& trace, std::ostream* out) { *out << trace.toString().toStdString(); }

} // namespace varnel::knowledge_graph
