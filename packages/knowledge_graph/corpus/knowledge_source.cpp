/*
 * Text and hash forms of a source, built from the same two fields that equality compares.
 */
#include "knowledge_graph/corpus/knowledge_source.h"

namespace varnel::knowledge_graph {

QString KnowledgeSource::toString() const
{
    // Both places are filled in one pass, so a "%2" inside the path stays as it is.
    return QStringLiteral("KnowledgeSource(path: %1, text: %2)").arg(path, text);
}

size_t qHash(const KnowledgeSource& source, size_t seed) { return qHashMulti(seed, source.path, source.text); }

void PrintTo(const KnowledgeSource& source, std::ostream* out) { *out << source.toString().toStdString(); }

} // namespace varnel::knowledge_graph
