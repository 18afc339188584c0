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

    // The same build taken apart, for a caller that must not be held up by the whole of it: the graph
    // file, the documents one at a time, then the graph. Reading the graph file touches nothing the
    // documents' extraction does, so the two may run on two threads at once.
    class Steps {
    public:
        Steps(KnowledgeCorpus corpus, QString rootPath);
        ~Steps();
        // Parses the corpus's graph file text, when it carries one.
        void readGraphFile();
        // Extracts the next document; false once every document is extracted or being extracted.
        // Two threads may extract at once (each document once); finish() comes after both.
        bool extractNext();
        // After the graph file and every document.
        std::shared_ptr<const KnowledgeGraph> finish();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

private:
    // `outsideNodes` each id once, in graph order.
    static QList<KnowledgeEdge> resolveMentions_(const QList<const KnowledgeNode*>& outsideNodes,
                                                 const QList<MarkdownMention>& mentions);
    static QString symbolLabel_(const QString& label);
};

} // namespace varnel::knowledge_graph
