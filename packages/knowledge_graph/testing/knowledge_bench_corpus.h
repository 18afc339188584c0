#pragma once
// Writes a synthetic project with a knowledge corpus and an outside graph file, deterministic from a
// seed, for the knowledge benchmarks and for tests that need a realistic small corpus. At 100 % the
// project has about 3,000 Markdown documents (so the reader meets its source limit) and a graph file
// just under its size limit with 50,000 nodes and 200,000 links.

#include <QList>
#include <QString>

namespace varnel::knowledge_graph::testing {

struct KnowledgeBenchCorpus {
    qsizetype markdownFiles = 0;
    qsizetype graphNodes = 0;
    qsizetype graphLinks = 0;
    qint64 graphBytes = 0;
    // Questions for the retrieval benchmark: Korean with particles, English, identifiers, file names and
    // words the corpus lacks.
    QList<QString> questions;
};

// `scalePercent` is 10, 25, 50 or 100; `root` is the project folder (created when missing).
KnowledgeBenchCorpus writeKnowledgeBenchCorpus(const QString& root, quint32 seed, int scalePercent);

} // namespace varnel::knowledge_graph::testing
