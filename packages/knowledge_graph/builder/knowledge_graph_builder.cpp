#include "knowledge_graph/builder/knowledge_graph_builder.h"

#include "knowledge_graph/corpus/graphify_graph_reader.h"
#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/markdown/markdown_graph_extractor.h"

#include <QHash>
#include <QSet>

namespace varnel::knowledge_graph {

namespace {

// The outside graph gives every edge its own copies of its ends and relation; 200,000 edges' worth of
// small strings is tens of megabytes that the graph keeps for its life. Each edge takes the node's id
// text and one shared text per relation instead.
void shareTexts(const QList<KnowledgeNode>& nodes, QList<KnowledgeEdge>& edges)
{
    QSet<QString> texts;
    texts.reserve(nodes.size() + 64);
    for (const KnowledgeNode& node : nodes)
        texts.insert(node.id);
    const auto shared = [&texts](QString& text) {
        const auto found = texts.constFind(text);
        if (found != texts.cend())
            text = *found;
        else
            texts.insert(text);
    };
    for (KnowledgeEdge& edge : edges) {
        shared(edge.source);
        shared(edge.target);
        shared(edge.relation);
    }
}

} // namespace

std::shared_ptr<const KnowledgeGraph> KnowledgeGraphBuilder::build(const KnowledgeCorpus& corpus, const QString& rootPath) const
{
    std::shared_ptr<const KnowledgeGraph> outside;
    GraphifyStatus status = corpus.graphifyStatus;
    if (corpus.graphifyText) {
        GraphifyReadResult read = GraphifyGraphReader().read(*corpus.graphifyText, rootPath);
        outside = std::move(read.graph);
        status = read.status;
    }

    QSet<QString> knownPaths;
    knownPaths.reserve(corpus.sources.size());
    for (const KnowledgeSource& source : corpus.sources)
        knownPaths.insert(source.path);

    QList<KnowledgeNode> nodes;
    QList<KnowledgeEdge> edges;
    QList<MarkdownMention> mentions;
    const MarkdownGraphExtractor extractor;
    for (const KnowledgeSource& source : corpus.sources) {
        MarkdownExtraction extraction = extractor.extract(source, knownPaths);
        nodes.append(std::move(extraction.nodes));
        edges.append(std::move(extraction.edges));
        mentions.append(std::move(extraction.mentions));
    }
    if (outside)
        edges.append(resolveMentions_(*outside, mentions));

    const std::optional<QString> version = outside ? outside->graphifyVersion() : std::nullopt;
    if (!outside)
        return std::make_shared<const KnowledgeGraph>(nodes, edges, status, version);
    // Only its nodes are used: the merged graph takes the gathered edges as they are.
    const KnowledgeGraph documents(nodes, {}, status, version);

    // The mention edges, which a graph of the documents alone would drop because their targets are
    // outside nodes, are accepted here; a document node with an outside node's id takes that node's place.
    QList<KnowledgeNode> mergedNodes = outside->nodes();
    mergedNodes.append(documents.nodes());
    QList<KnowledgeEdge> mergedEdges = outside->edges();
    mergedEdges.append(edges);
    shareTexts(mergedNodes, mergedEdges);
    return std::make_shared<const KnowledgeGraph>(mergedNodes, mergedEdges, status, version);
}

QList<KnowledgeEdge> KnowledgeGraphBuilder::resolveMentions_(const KnowledgeGraph& outside, const QList<MarkdownMention>& mentions)
{
    QList<KnowledgeEdge> edges;
    if (mentions.isEmpty())
        return edges;
    QHash<QString, QList<const KnowledgeNode*>> bySymbol;
    for (const KnowledgeNode& node : outside.nodes()) {
        if (node.kind != KnowledgeNodeKind::code)
            continue;
        const QString symbol = symbolLabel_(node.label);
        if (!symbol.isEmpty())
            bySymbol[symbol].append(&node);
    }
    for (const MarkdownMention& mention : mentions) {
        const auto found = bySymbol.constFind(mention.names.last());
        if (found == bySymbol.cend())
            continue;
        const KnowledgeNode* target = nullptr;
        KnowledgeConfidence confidence = KnowledgeConfidence::inferred;
        if (!mention.path) {
            if (found->size() == 1)
                target = found->first();
        } else {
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
        if (target)
            edges.append(KnowledgeEdge{mention.owner, target->id, QStringLiteral("references"), confidence});
    }
    return edges;
}

QString KnowledgeGraphBuilder::symbolLabel_(const QString& label)
{
    QString symbol = knowledgeTrimmed(label);
    if (symbol.endsWith(QStringLiteral("()")))
        symbol.chop(2);
    qsizetype dots = 0;
    while (dots < symbol.size() && symbol.at(dots) == u'.')
        ++dots;
    return symbol.mid(dots);
}

} // namespace varnel::knowledge_graph
