/*
 * Prints and hashes the two answers to a file tree change, singly and as the variant. The
 * variant's functions visit the answer held and use that type's own toString() or qHash().
 */
#include "core/entity/human_file_mutation_result.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString HumanFileMutationApplied::toString() const
{
    return QStringLiteral("HumanFileMutationApplied(path: ") + path + QLatin1Char(')');
}

QString HumanFileMutationRejected::toString() const
{
    return QStringLiteral("HumanFileMutationRejected(message: ") + message + QLatin1Char(')');
}

QString toString(const HumanFileMutationResult& result)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, result);
}

size_t qHash(const HumanFileMutationApplied& result, size_t seed) { return qHash(result.path, seed); }

size_t qHash(const HumanFileMutationRejected& result, size_t seed) { return qHash(result.message, seed); }

size_t qHash(const HumanFileMutationResult& result, size_t seed)
{
    // Both types hash a single string, so an applied path "a" and a rejection message "a" have the
    // same inner hash. Mixing in the index, 0 or 1, gives the two different input, in line with
    // ==.
    return std::visit([&](const auto& kind) { return qHashMulti(seed, result.index(), qHash(kind)); }, result);
}

void PrintTo(const HumanFileMutationResult& result, std::ostream* out) { *out << toString(result).toStdString(); }
void PrintTo(const HumanFileMutationApplied& result, std::ostream* out) { *out << result.toString().toStdString(); }
void PrintTo(const HumanFileMutationRejected& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::core
