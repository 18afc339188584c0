#pragma once
// Turns a question typed in Korean or English into the words the retriever looks for, and proposes
// stems of Korean words by stripping particles and verb endings (설정을 can be found as 설정).

#include <QList>
#include <QString>

namespace varnel::knowledge_graph {

class KnowledgeQueryTerms {
public:
    // The question's words, lower-cased, each once in first-seen order; English words of one or two
    // letters dropped; stop words removed unless nothing else is left. May be empty.
    static QList<QString> split(const QString& question);
    // The term's stems, longest suffix first, then the term itself (always the last element).
    static QList<QString> variants(const QString& term);
    // Every match of the letters-and-digits word pattern, in order.
    static QList<QString> words(const QString& text);
};

} // namespace varnel::knowledge_graph
