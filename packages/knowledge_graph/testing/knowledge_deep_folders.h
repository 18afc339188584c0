#pragma once
// A chain of folders nested until the innermost one's path is longer than the system can name, with a
// Markdown file at the bottom: what someone who can write to docs/ plants to stop a knowledge read.
// Made and removed one level at a time from open descriptors, since no single path names the deepest
// one.

#include <QString>

namespace varnel::knowledge_graph::testing {

class KnowledgeDeepFolders {
public:
    // `top` is created with its parents; the chain's folders are all named with 200 "d"s. Fails the
    // current test when the chain cannot be made.
    explicit KnowledgeDeepFolders(QString top);
    ~KnowledgeDeepFolders();
    KnowledgeDeepFolders(const KnowledgeDeepFolders&) = delete;
    KnowledgeDeepFolders& operator=(const KnowledgeDeepFolders&) = delete;

private:
    QString top_;
};

} // namespace varnel::knowledge_graph::testing
