/*
 * Text and hashing for a token: equality compares all five fields and the hash mixes the same
 * five, so tokens that differ only in modifiers print alike yet compare unequal.
 */
#include "core/contract/semantic_token.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString SemanticToken::toString() const
{
    return QStringLiteral("SemanticToken(%1:%2 +%3 %4)").arg(line).arg(startCharacter).arg(length).arg(tokenType);
}

size_t qHash(const SemanticToken& token, size_t seed)
{
    // QSet's hash does not depend on insertion order.
    return qHashMulti(seed, token.line, token.startCharacter, token.length, token.tokenType, token.modifiers);
}

void PrintTo(const SemanticToken& token, std::ostream* out) { *out << token.toString().toStdString(); }

} // namespace varnel::core
