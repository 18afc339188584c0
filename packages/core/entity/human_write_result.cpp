/*
 * Prints and hashes the two answers to a save, singly and as the variant, whose functions visit
 * the answer held and use that type's own versions.
 */
#include "core/entity/human_write_result.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString HumanWriteApplied::toString() const
{
    return QStringLiteral("HumanWriteApplied(contentHash: ") + contentHash + QLatin1Char(')');
}

QString HumanWriteFailed::toString() const
{
    // Unqualified, toString would find this member function and not the one for the refusal.
    return QStringLiteral("HumanWriteFailed(refusal: ") + core::toString(refusal) + QStringLiteral(", message: ")
        + message + QLatin1Char(')');
}

QString toString(const HumanWriteResult& result)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, result);
}

size_t qHash(const HumanWriteApplied& result, size_t seed) { return qHash(result.contentHash, seed); }

size_t qHash(const HumanWriteFailed& result, size_t seed) { return qHashMulti(seed, int(result.refusal), result.message); }

size_t qHash(const HumanWriteResult& result, size_t seed)
{
    // Index 0 or 1 enters the hash beside the inner one, so a content hash and a failure that
    // happen to hash alike are still told apart.
    return std::visit([&](const auto& kind) { return qHashMulti(seed, result.index(), qHash(kind)); }, result);
}

void PrintTo(const HumanWriteResult& result, std::ostream* out) { *out << toString(result).toStdString(); }
void PrintTo(const HumanWriteApplied& result, std::ostream* out) { *out << result.toString().toStdString(); }
void PrintTo(const HumanWriteFailed& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::core
