#pragma once
// One report of a corpus read in progress; each holds its own copies.

#include "knowledge_graph/corpus/knowledge_source.h"

#include <QList>
#include <QSet>
#include <QString>

namespace varnel::knowledge_graph {

struct KnowledgeReadProgress {
    // Every candidate, in reading (priority) order.
    QList<QString> candidates;
    // How many candidates have been examined.
    qsizetype done = 0;
    // The sources read so far, in reading order.
    QList<KnowledgeSource> sources;
    QSet<QString> skipped;
    // Folders under docs/ or .varnel/knowledge/ left out because they could not be listed (unreadable,
    // or too deep for their path to be named), in the order met. Their files are not candidates.
    QList<QString> unlistedFolders;
    // Only in the last report of a read.
    bool readComplete = false;
    // The read stopped at the source limit with candidates left.
    bool limited = false;

    bool operator==(const KnowledgeReadProgress&) const = default;
};

} // namespace varnel::knowledge_graph
