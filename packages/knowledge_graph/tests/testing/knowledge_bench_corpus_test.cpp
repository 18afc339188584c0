/*
 * Checks the generated benchmark project from two sides. Writing it twice with one seed must give
 * identical files, questions and counts, and loading it must give a graph that mixes pages,
 * headings, code and the links between them. The first test compares digests of two directories,
 * the second counts nodes and edges by kind and relation.
 */
#include "knowledge_graph/testing/knowledge_bench_corpus.h"

#include "base/testing/run_task.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph::testing {
namespace {

// A digest of every file of the project, with the project's own path taken out of the graph file.
QByteArray digest(const QString& root)
{
    QList<QString> paths;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    // The iterator promises no order, and the digest depends on the order of the files.
    std::sort(paths.begin(), paths.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The path below the root is hashed as well, so a renamed file changes the digest even
        // when its bytes stay the same.
        hash.addData(path.mid(root.size()).toUtf8());
        // The two projects lie in different temporary directories, so a root path written into a
        // file would otherwise make equal projects differ.
        hash.addData(file.readAll().replace(root.toUtf8(), "ROOT"));
    }
    return hash.result();
}

TEST(KnowledgeBenchCorpus, TheSameSeedWritesTheSameProject)
{
    QTemporaryDir first, second;
    const KnowledgeBenchCorpus a = writeKnowledgeBenchCorpus(first.path(), 7, 10);
    const KnowledgeBenchCorpus b = writeKnowledgeBenchCorpus(second.path(), 7, 10);
    EXPECT_EQ(digest(first.path()), digest(second.path()));
    EXPECT_EQ(a.questions, b.questions);
    EXPECT_EQ(a.questions.size(), 200);
    EXPECT_EQ(a.markdownFiles, 302);
    EXPECT_EQ(a.graphNodes, 5000);
    EXPECT_EQ(a.graphLinks, 20000);
}

TEST(KnowledgeBenchCorpus, ASmallCorpusLoadsWithEveryKindOfMaterial)
{
    QTemporaryDir dir;
    const KnowledgeBenchCorpus corpus = writeKnowledgeBenchCorpus(dir.path(), 87, 10);
    // The limit only stops a hang: a Debug load of the corpus waits for processors on a busy machine.
    const KnowledgeLoad load = varnel::testing::runTask(KnowledgeGraphLoader().load(dir.path()), std::chrono::minutes(5));

    ASSERT_EQ(load.graph->graphify(), GraphifyStatus::merged);
    // The generator writes 302 Markdown files at this size, so the limit is really met here.
    EXPECT_EQ(load.corpus.sources.size(), 300);  // the reader's limit
    QHash<QString, int> relations;
    QSet<KnowledgeConfidence> mentionConfidences;
    QSet<QString> codeIds, documentIds;
    // Edges carry only ids, so the ids are sorted by kind before the edges are read.
    for (const KnowledgeNode& node : load.graph->nodes()) {
        if (node.kind == KnowledgeNodeKind::code)
            codeIds.insert(node.id);
        if (node.kind == KnowledgeNodeKind::page || node.kind == KnowledgeNodeKind::heading)
            documentIds.insert(node.id);
    }
    for (const KnowledgeEdge& edge : load.graph->edges()) {
        ++relations[edge.relation];
        if (edge.relation == "references" && codeIds.contains(edge.target) && documentIds.contains(edge.source))
            mentionConfidences.insert(edge.confidence);
    }
    EXPECT_GT(relations.value("contains"), 3000);
    // Set equality demands that document-to-code references occur with both confidences and with
    // no other.
    EXPECT_EQ(mentionConfidences, (QSet<KnowledgeConfidence>{KnowledgeConfidence::inferred, KnowledgeConfidence::extracted}));
    qsizetype headings = 0, pagesLinked = 0;
    for (const KnowledgeNode& node : load.graph->nodes())
        headings += node.kind == KnowledgeNodeKind::heading;
    for (const KnowledgeEdge& edge : load.graph->edges())
        pagesLinked += edge.relation == "references" && documentIds.contains(edge.target);
    EXPECT_GT(headings, 3000);
    EXPECT_GT(pagesLinked, 100);
    // The loaded graph must hold more than the graph file's own nodes, which shows that the
    // documents added theirs.
    EXPECT_GT(load.graph->length(), corpus.graphNodes);
}

} // namespace
} // namespace varnel::knowledge_graph::testing
