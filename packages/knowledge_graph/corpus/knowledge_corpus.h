#pragma once
// What the knowledge graph is made of: the project's Markdown documents and, when present, the
// outside code-graph tool's file, with the snapshots a read reports as it goes.

#include "base/failures.h"
#include "knowledge_graph/graph/graphify_status.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::knowledge_graph {

struct KnowledgeSource {
    // Relative to the project root, "/" separators.
    QString path;
    QString text;

    bool operator==(const KnowledgeSource&) const = default;
    QString toString() const;
};

struct KnowledgeCorpus {
    // Sorted by path in code-unit order.
    QList<KnowledgeSource> sources;
    // The graph file's bytes, checked as UTF-8: they are only ever parsed, never shown, so they are
    // not converted to text.
    std::optional<QByteArray> graphifyText;
    GraphifyStatus graphifyStatus = GraphifyStatus::absent;

    bool operator==(const KnowledgeCorpus&) const = default;
};

// One report of a read in progress; each holds its own copies.
struct KnowledgeReadProgress {
    // Every candidate, in reading (priority) order.
    QList<QString> candidates;
    // How many candidates have been examined.
    qsizetype done = 0;
    // The sources read so far, in reading order.
    QList<KnowledgeSource> sources;
    QSet<QString> skipped;
    // Only in the last report of a read.
    bool readComplete = false;
    // The read stopped at the source limit with candidates left.
    bool limited = false;

    bool operator==(const KnowledgeReadProgress&) const = default;
};

// Ends a read whose caller no longer wants it.
class KnowledgeReadCancelled : public VarnelError {
public:
    QString text() const override { return QStringLiteral("KnowledgeReadCancelled"); }
};

size_t qHash(const KnowledgeSource& source, size_t seed = 0);
void PrintTo(const KnowledgeSource& source, std::ostream* out);

} // namespace varnel::knowledge_graph
