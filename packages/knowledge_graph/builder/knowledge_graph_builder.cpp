#include "knowledge_graph/builder/knowledge_graph_builder.h"

#include "knowledge_graph/corpus/graphify_graph_reader.h"
#include "knowledge_graph/graph/knowledge_text.h"
#include "knowledge_graph/markdown/markdown_graph_extractor.h"

#include <QHash>
#include <QSet>

namespace varnel::knowledge_graph {

std::shared_ptr<const KnowledgeGraph> KnowledgeGraphBuilder::build(const KnowledgeCorpus& corpus, const QString& rootPath) const
{
    std::optional<GraphifyGraphParts> outside;
    GraphifyStatus status = corpus.graphifyStatus;
    if (corpus.graphifyText) {
        GraphifyPartsResult read = GraphifyGraphReader().readParts(*corpus.graphifyText, rootPath);
        outside = std::move(read.parts);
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
    if (!outside)
        return std::make_shared<const KnowledgeGraph>(nodes, edges, status, std::nullopt);

    // One graph of the outside nodes then the documents' nodes, and the edges a graph of the outside
    // nodes alone would accept then the gathered ones: the mention edges, which a graph of the
    // documents alone would drop because their targets are outside nodes, are accepted here, and a
    // document node with an outside node's id takes that node's place.
    const KnowledgeGraph outsideAlone(outside->nodes);
    edges.append(resolveMentions_(outsideAlone.nodes(), mentions));
    mentions.clear();

    QList<KnowledgeNode> mergedNodes = std::move(outside->nodes);
    mergedNodes.append(std::move(nodes));
    QList<KnowledgeEdge> mergedEdges;
    mergedEdges.reserve(outside->edges.size() + edges.size());
    for (KnowledgeEdge& edge : outside->edges) {
        if (edge.source != edge.target && outsideAlone.contains(edge.source) && outsideAlone.contains(edge.target))
            mergedEdges.append(std::move(edge));
    }
    outside->edges = {};
    mergedEdges.append(std::move(edges));
    return std::make_shared<const KnowledgeGraph>(mergedNodes, mergedEdges, status, std::move(outside->version));
}

QList<KnowledgeEdge> KnowledgeGraphBuilder::resolveMentions_(const QList<KnowledgeNode>& outsideNodes,
                                                             const QList<MarkdownMention>& mentions)
{
    QList<KnowledgeEdge> edges;
    if (mentions.isEmpty())
        return edges;
    QHash<QString, QList<const KnowledgeNode*>> bySymbol;
    for (const KnowledgeNode& node : outsideNodes) {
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
