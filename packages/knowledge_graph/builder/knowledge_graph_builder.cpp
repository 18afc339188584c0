/*
 * Turns a corpus into one read-only graph in steps that share a single State: the outside graph
 * file is parsed, each Markdown document is extracted into its own slot, and finish() merges the
 * results. Parsing and extraction write different fields, so they need no lock between them.
 * finish() moves the gathered data out of the State, so it runs once, after all other steps have
 * returned. Mentions of code become edges only when an outside graph was read and exactly one of
 * its nodes fits.
 */
#include "knowledge_graph/builder/knowledge_graph_builder.h"

#include "knowledge_graph/corpus/graphify_graph_reader.h"
#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/markdown/markdown_graph_extractor.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <vector>

namespace varnel::knowledge_graph {

namespace {

// The nodes as a graph of them alone holds them: each id once, where it first appears, with the value
// it last had.
QList<const KnowledgeNode*> distinctNodes(const QList<KnowledgeNode>& nodes)
{
    // Holds pointers into `nodes`, so the result is valid only while that list is neither changed
    // nor destroyed. Ids a, b, a give two entries: the second a, then b.
    QList<const KnowledgeNode*> distinct;
    distinct.reserve(nodes.size());
    QHash<QString, qsizetype> positions;
    positions.reserve(nodes.size());
    for (const KnowledgeNode& node : nodes) {
        const auto known = positions.constFind(node.id);
        if (known != positions.cend()) {
            distinct[*known] = &node;
            continue;
        }
        positions.insert(node.id, distinct.size());
        distinct.append(&node);
    }
    return distinct;
}

} // namespace

// Everything the steps hand to each other. The constructor fills the corpus, the known paths and
// the empty slots before any thread can start, and extraction only reads the first two.
struct KnowledgeGraphBuilder::Steps::State {
    KnowledgeCorpus corpus;
    QString rootPath;
    // Stays empty when the corpus has no graph text or the reader returns no parts; finish() then
    // builds from the documents alone.
    std::optional<GraphifyGraphParts> outside;
    GraphifyStatus status;
    QSet<QString> knownPaths;
    // The next document to extract, claimed by whichever thread asks first; each extraction has its
    // own place, so that the lists gathered from them keep the corpus order.
    std::atomic<qsizetype> nextToExtract = 0;
    // Sized once in the constructor and not resized while documents are extracted, so two threads
    // can write different elements without moving each other's.
    std::vector<MarkdownExtraction> extractions;
    QList<KnowledgeNode> nodes;
    QList<KnowledgeEdge> edges;
    QList<MarkdownMention> mentions;
};

KnowledgeGraphBuilder::Steps::Steps(KnowledgeCorpus corpus, QString rootPath) : state_(std::make_unique<State>())
{
    state_->corpus = std::move(corpus);
    state_->rootPath = std::move(rootPath);
    state_->extractions.resize(std::size_t(state_->corpus.sources.size()));
    // The corpus's own status holds unless readGraphFile() has text to parse and replaces it.
    state_->status = state_->corpus.graphifyStatus;
    state_->knownPaths.reserve(state_->corpus.sources.size());
    for (const KnowledgeSource& source : std::as_const(state_->corpus.sources))
        state_->knownPaths.insert(source.path);
}

// Defined here because State is complete only in this file, and unique_ptr needs the complete type
// to delete it.
KnowledgeGraphBuilder::Steps::~Steps() = default;

void KnowledgeGraphBuilder::Steps::readGraphFile()
{
    if (!state_->corpus.graphifyText)
        return;
    GraphifyPartsResult read = GraphifyGraphReader().readParts(*state_->corpus.graphifyText, state_->rootPath);
    state_->outside = std::move(read.parts);
    state_->status = read.status;
}

bool KnowledgeGraphBuilder::Steps::extractNext()
{
    State& s = *state_;
    const qsizetype count = s.corpus.sources.size();
    // The atomic add gives every caller a different number. With 3 documents, callers get 0, 1, 2
    // and then 3, which is past the end and extracts nothing; the counter may go on growing
    // harmlessly.
    const qsizetype at = s.nextToExtract.fetch_add(1);
    if (at >= count)
        return false;
    s.extractions[std::size_t(at)] = MarkdownGraphExtractor().extract(std::as_const(s.corpus.sources).at(at), s.knownPaths);
    // False already on the call that extracts the last document, to save an idle call. It says
    // that nothing is left to claim, not that another thread has finished its document, so the
    // caller must wait for both threads before finish().
    return at + 1 < count;
}

std::shared_ptr<const KnowledgeGraph> KnowledgeGraphBuilder::Steps::finish()
{
    State& s = *state_;
    // Goes by slot and not by time of completion, so the graph comes out the same however the
    // threads shared the documents.
    for (MarkdownExtraction& extraction : s.extractions) {
        s.nodes.append(std::move(extraction.nodes));
        s.edges.append(std::move(extraction.edges));
        s.mentions.append(std::move(extraction.mentions));
    }
    s.extractions.clear();
    if (!s.outside)
        return std::make_shared<const KnowledgeGraph>(s.nodes, s.edges, s.status, std::nullopt);

    // One graph of the outside nodes then the documents' nodes, and the edges a graph of the outside
    // nodes alone would accept then the gathered ones: the mention edges, which a graph of the
    // documents alone would drop because their targets are outside nodes, are accepted here, and a
    // document node with an outside node's id takes that node's place.
    GraphifyGraphParts& outside = *s.outside;
    // Must come before outside.nodes is moved below: distinctNodes points into that list.
    if (!s.mentions.isEmpty())
        s.edges.append(resolveMentions_(distinctNodes(outside.nodes), s.mentions));
    s.mentions.clear();

    // Taken before the moves empty the lists. They mark where the outside part ends: 5 outside
    // nodes and 3 document nodes give a list of 8 with the border at 5.
    const qsizetype outsideNodes = outside.nodes.size(), outsideEdges = outside.edges.size();
    QList<KnowledgeNode> mergedNodes = std::move(outside.nodes);
    mergedNodes.append(std::move(s.nodes));
    QList<KnowledgeEdge> mergedEdges = std::move(outside.edges);
    mergedEdges.append(std::move(s.edges));
    // The span only views outside.edgeNodes, which the State still owns while the constructor
    // runs.
    return std::make_shared<const KnowledgeGraph>(std::move(mergedNodes), std::move(mergedEdges), s.status,
                                                  std::move(outside.version), outsideNodes, outsideEdges,
                                                  std::span<const std::array<qint32, 2>>(outside.edgeNodes));
}

std::shared_ptr<const KnowledgeGraph> KnowledgeGraphBuilder::build(const KnowledgeCorpus& corpus, const QString& rootPath) const
{
    Steps steps(corpus, rootPath);
    steps.readGraphFile();
    // The body is empty because the condition does the work; the last document is extracted by the
    // very call that ends the loop.
    while (steps.extractNext()) {
    }
    return steps.finish();
}

QList<KnowledgeEdge> KnowledgeGraphBuilder::resolveMentions_(const QList<const KnowledgeNode*>& outsideNodes,
                                                             const QList<MarkdownMention>& mentions)
{
    QList<KnowledgeEdge> edges;
    if (mentions.isEmpty())
        return edges;
    // Keeps all code nodes of a symbol, not just one, so that an ambiguous name can be told from a
    // unique one.
    QHash<QString, QList<const KnowledgeNode*>> bySymbol;
    for (const KnowledgeNode* node : outsideNodes) {
        if (node->kind != KnowledgeNodeKind::code)
            continue;
        const QString symbol = symbolLabel_(node->label);
        if (!symbol.isEmpty())
            bySymbol[symbol].append(node);
    }
    for (const MarkdownMention& mention : mentions) {
        // Only the last name is looked up, so a mention with the names A and b is searched as b.
        // The list must not be empty, since last() requires an element.
        const auto found = bySymbol.constFind(mention.names.last());
        if (found == bySymbol.cend())
            continue;
        const KnowledgeNode* target = nullptr;
        KnowledgeConfidence confidence = KnowledgeConfidence::inferred;
        // Without a path the name alone decides, so it must belong to one node; if two code nodes
        // are called run, the mention gives no edge.
        if (!mention.path) {
            if (found->size() == 1)
                target = found->first();
        } else {
            // A path narrows the candidates to nodes whose source file ends with it, and the edge
            // counts as extracted. For src/a.py, the files src/a.py and lib/src/a.py both match,
            // which makes 2 and so no edge. A node without a source file can't match.
            confidence = KnowledgeConfidence::extracted;
            int matching = 0;
            for (const KnowledgeNode* candidate : *found) {
                if (candidate->sourceFile && candidate->sourceFile->endsWith(*mention.path)) {
                    target = candidate;
                    ++matching;
                }
            }
            if (matching != 1)
                target = nullptr;
        }
        // Repeated mentions are not merged here: the same name twice under one owner gives two
        // equal edges.
        if (target)
            edges.append(KnowledgeEdge{mention.owner, target->id, QStringLiteral("references"), confidence});
    }
    return edges;
}

QString KnowledgeGraphBuilder::symbolLabel_(const QString& label)
{
    // The order matters: trimming first lets the "()" be seen at the end, and the leading dots go
    // last. " .run() " becomes run; dots inside stay, so .pkg.run() becomes pkg.run. A label of
    // dots alone becomes empty, which resolveMentions_ leaves out.
    QString symbol = knowledgeTrimmed(label);
    if (symbol.endsWith(QStringLiteral("()")))
        symbol.chop(2);
    qsizetype dots = 0;
    while (dots < symbol.size() && symbol.at(dots) == u'.')
        ++dots;
    return symbol.mid(dots);
}

} // namespace varnel::knowledge_graph
