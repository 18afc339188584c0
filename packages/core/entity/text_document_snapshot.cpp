/*
 * Prints and hashes a document snapshot. The full text counts in the hash, as it does in ==, so
 * hashing takes time in proportion to its length, while printing leaves it out.
 */
#include "core/entity/text_document_snapshot.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString TextDocumentSnapshot::toString() const
{
    return QStringLiteral("TextDocumentSnapshot(uri: %1, version: %2, languageId: %3)").arg(uri).arg(version).arg(languageId);
}

size_t qHash(const TextDocumentSnapshot& snapshot, size_t seed)
{
    return qHashMulti(seed, snapshot.uri, snapshot.version, snapshot.text, snapshot.languageId);
}

void PrintTo(const TextDocumentSnapshot& snapshot, std::ostream* out) { *out << snapshot.toString().toStdString(); }

} // namespace varnel::core
