/*
 * Copies, prints and hashes the record of an open document, without touching the text itself.
 */
#include "core/entity/document_buffer.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

// Starts from a full copy, so path, label and languageId carry over. Passing a diskHash equal to
// the held contentHash makes the copy clean.
DocumentBuffer DocumentBuffer::copyWith(const Changes& changes) const
{
    DocumentBuffer copy = *this;
    if (changes.contentHash)
        copy.contentHash = changes.contentHash;
    if (changes.diskHash)
        copy.diskHash = *changes.diskHash;
    if (changes.externalChange)
        copy.externalChange = *changes.externalChange;
    return copy;
}

QString DocumentBuffer::toString() const
{
    return QStringLiteral("DocumentBuffer(") + path + QStringLiteral(", dirty: ")
        + (isDirty() ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", external: ")
        + enumName(externalChange) + QLatin1Char(')');
}

size_t qHash(const DocumentBuffer& buffer, size_t seed)
{
    // Each optional adds its value and a presence flag, so an absent label and an empty one feed
    // different input to the hash, as == also tells them apart.
    return qHashMulti(seed, buffer.path, buffer.label.value_or(QString()), buffer.label.has_value(), buffer.diskHash,
                      buffer.contentHash.value_or(QString()), buffer.contentHash.has_value(), buffer.languageId,
                      int(buffer.externalChange));
}

void PrintTo(const DocumentBuffer& buffer, std::ostream* out) { *out << buffer.toString().toStdString(); }

} // namespace varnel::core
