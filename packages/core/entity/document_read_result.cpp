/*
 * Prints and hashes the three outcomes of reading a document, singly and as the variant. The
 * variant's functions visit the outcome held and hand over to that type's own toString() or
 * qHash(), so a further alternative would need both.
 */
#include "core/entity/document_read_result.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString DocumentRead::toString() const
{
    return QStringLiteral("DocumentRead(contentHash: %1, length: %2)").arg(contentHash).arg(text.size());
}

QString DocumentImageRead::toString() const
{
    return QStringLiteral("DocumentImageRead(absolutePath: ") + absolutePath + QLatin1Char(')');
}

QString DocumentReadFailed::toString() const
{
    // The core:: qualifier is needed because inside a member the name toString finds the class's
    // own function, which takes no argument.
    return QStringLiteral("DocumentReadFailed(refusal: ") + core::toString(refusal) + QStringLiteral(", message: ")
        + message + QLatin1Char(')');
}

QString toString(const DocumentReadResult& result)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, result);
}

size_t qHash(const DocumentRead& result, size_t seed) { return qHashMulti(seed, result.text, result.contentHash); }

size_t qHash(const DocumentImageRead& result, size_t seed) { return qHash(result.absolutePath, seed); }

size_t qHash(const DocumentReadFailed& result, size_t seed) { return qHashMulti(seed, int(result.refusal), result.message); }

size_t qHash(const DocumentReadResult& result, size_t seed)
{
    // The index is mixed in so that outcomes of different kinds stay apart even if their own
    // hashes agree; the seed enters here, while the inner hash uses its default of 0.
    return std::visit([&](const auto& kind) { return qHashMulti(seed, result.index(), qHash(kind)); }, result);
}

void PrintTo(const DocumentReadResult& result, std::ostream* out) { *out << toString(result).toStdString(); }
void PrintTo(const DocumentRead& result, std::ostream* out) { *out << result.toString().toStdString(); }
void PrintTo(const DocumentImageRead& result, std::ostream* out) { *out << result.toString().toStdString(); }
void PrintTo(const DocumentReadFailed& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::core
