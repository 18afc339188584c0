/*
 * Text and hashing for a batch: the printout gives just the number of tokens, while the hash takes
 * in the whole list, so its cost grows with the document.
 */
#include "core/contract/semantic_token_batch.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString SemanticTokenBatch::toString() const
{
    return QStringLiteral("SemanticTokenBatch(uri: %1, version: %2, tokens: %3)").arg(uri).arg(version).arg(tokens.size());
}

size_t qHash(const SemanticTokenBatch& batch, size_t seed) { return qHashMulti(seed, batch.uri, batch.version, batch.tokens); }

void PrintTo(const SemanticTokenBatch& batch, std::ostream* out) { *out << batch.toString().toStdString(); }

} // namespace varnel::core
