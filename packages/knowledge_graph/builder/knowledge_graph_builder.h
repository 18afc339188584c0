#pragma once
// Assembles a project's knowledge graph from its corpus: the Markdown documents' pages and sections,
// the outside code graph when its file was read, and "references" edges from the documents' inline
// code to the code nodes it names.

#include "knowledge_graph/corpus/knowledge_corpus.h"
#include "knowledge_graph/graph/knowledge_graph.h"
#include "knowledge_graph/markdown/markdown_mention.h"

#include <QList>
#include <QString>
#include <memory>

namespace varnel::knowledge_graph {

class KnowledgeGraphBuilder {
public:
    // Never fails on a bad graph file: the graph then holds the documents alone, with the file's
    // status. Only a failure that is not about the input (memory) escapes.
    std::shared_ptr<const KnowledgeGraph> build(const KnowledgeCorpus& corpus, const QString& rootPath) const;

private:
    // `outsideNodes` each id once, in graph order.
    static QList<KnowledgeEdge> resolveMentions_(const QList<KnowledgeNode>& outsideNodes, const QList<MarkdownMention>& mentions);
    static QString symbolLabel_(const QString& label);
};

} // namespace varnel::knowledge_graph
