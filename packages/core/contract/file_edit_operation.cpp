/*
 * Prints, lists and hashes file edit operations, as one concrete kind or as the FileEditOperation
 * variant. The variant functions hand over to the held kind's own member or overload, so an
 * operation gives the same text and hash whichever way it is passed. Paths are used exactly as
 * stored.
 */
#include "core/contract/file_edit_operation.h"

#include <ostream>

namespace varnel::core {

namespace {

// Distinct seeds per kind so that a delete and a write of one path rarely share a hash.
enum KindTag { writeTag = 1, deleteTag, renameTag };

} // namespace

QString WriteFileOperation::toString() const
{
    // One arg call fills both places, so a path holding %2 survives: "a%2" with 5 bytes prints
    // "WriteFileOperation(a%2, 5 bytes)".
    return QStringLiteral("WriteFileOperation(%1, %2 bytes)").arg(path, QString::number(bytes.size()));
}

QString DeleteFileOperation::toString() const { return QStringLiteral("DeleteFileOperation(%1)").arg(path); }

QString RenameFileOperation::toString() const
{
    return QStringLiteral("RenameFileOperation(") + fromPath + QStringLiteral(" → ") + toPath + QLatin1Char(')');
}

QList<QString> operationPaths(const FileEditOperation& operation)
{
    if (const auto* rename = std::get_if<RenameFileOperation>(&operation))
        return {rename->fromPath, rename->toPath};
    if (const auto* write = std::get_if<WriteFileOperation>(&operation))
        return {write->path};
    // Throws std::bad_variant_access for any other alternative, so a new kind needs its own branch
    // above.
    return {std::get<DeleteFileOperation>(operation).path};
}

// Relies on operationPaths returning at least one path for every kind, since constFirst needs a
// non-empty list.
QString firstPath(const FileEditOperation& operation) { return operationPaths(operation).constFirst(); }

QString toString(const FileEditOperation& operation)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, operation);
}

size_t qHash(const WriteFileOperation& operation, size_t seed)
{
    return qHashMulti(seed, int(writeTag), operation.path, operation.bytes);
}

size_t qHash(const DeleteFileOperation& operation, size_t seed) { return qHashMulti(seed, int(deleteTag), operation.path); }

size_t qHash(const RenameFileOperation& operation, size_t seed)
{
    return qHashMulti(seed, int(renameTag), operation.fromPath, operation.toPath);
}

size_t qHash(const FileEditOperation& operation, size_t seed)
{
    return std::visit([seed](const auto& kind) { return qHash(kind, seed); }, operation);
}

void PrintTo(const FileEditOperation& operation, std::ostream* out) { *out << toString(operation).toStdString(); }

} // namespace varnel::core
