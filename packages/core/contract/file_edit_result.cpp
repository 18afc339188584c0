/*
 * Gives the answers to a file edit their printed text and their hashes. Each kind has its own
 * toString and qHash, and the variant versions visit the held kind and use those. Only the variant
 * hash mixes in which kind is held.
 */
#include "core/contract/file_edit_result.h"

#include <ostream>

namespace varnel::core {

namespace {

QString aboutPath(const QString& kind, const QString& name, const QString& path, const QString& message)
{
    // Joined piece by piece rather than with arg, so percent signs in a path or message need no
    // care.
    return kind + QLatin1Char('(') + name + QStringLiteral(" @ ") + path + QStringLiteral(": ") + message + QLatin1Char(')');
}

} // namespace

QString FileEditApplied::toString() const { return QStringLiteral("FileEditApplied(%1건)").arg(edits.size()); }

QString FileEditRejected::toString() const
{
    return aboutPath(QStringLiteral("FileEditRejected"), enumName(reason), path, message);
}

QString FileEditConflict::toString() const
{
    return aboutPath(QStringLiteral("FileEditConflict"), enumName(kind), path, message);
}

// The reason is left out of the text but counts in equality and in the hash, so two unequal holds
// can print alike.
QString FileEditHeldForApproval::toString() const
{
    return QStringLiteral("FileEditHeldForApproval(") + paths.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString toString(const FileEditResult& result)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, result);
}

size_t qHash(const FileEditApplied& result, size_t seed) { return qHashRange(result.edits.begin(), result.edits.end(), seed); }

size_t qHash(const FileEditRejected& result, size_t seed)
{
    return qHashMulti(seed, int(result.reason), result.message, result.path);
}

size_t qHash(const FileEditConflict& result, size_t seed)
{
    return qHashMulti(seed, int(result.kind), result.message, result.path);
}

size_t qHash(const FileEditHeldForApproval& result, size_t seed)
{
    return qHashMulti(seed, qHashRange(result.paths.begin(), result.paths.end()), result.reason);
}

size_t qHash(const FileEditResult& result, size_t seed)
{
    // The index separates kinds whose own hashes match: a rejection and a conflict with equal enum
    // numbers, messages and paths hash alike on their own.
    return std::visit([&](const auto& kind) { return qHashMulti(seed, result.index(), qHash(kind)); }, result);
}

void PrintTo(const FileEditResult& result, std::ostream* out) { *out << toString(result).toStdString(); }

} // namespace varnel::core
