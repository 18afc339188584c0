#pragma once
// The one change an agent asks for: write, delete or rename of a workspace-relative path. Paths are
// kept exactly as the agent gave them (either separator); only the gate resolves and judges them.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <variant>

namespace varnel::core {

struct WriteFileOperation {
    QString path;
    // The complete new content of the file.
    QByteArray bytes;

    bool operator==(const WriteFileOperation&) const = default;
    // "WriteFileOperation(<path>, <N> bytes)"
    QString toString() const;
};

struct DeleteFileOperation {
    QString path;

    bool operator==(const DeleteFileOperation&) const = default;
    QString toString() const;
};

struct RenameFileOperation {
    QString fromPath;
    QString toPath;

    bool operator==(const RenameFileOperation&) const = default;
    // "RenameFileOperation(<fromPath> → <toPath>)"
    QString toString() const;
};

using FileEditOperation = std::variant<WriteFileOperation, DeleteFileOperation, RenameFileOperation>;

// The operation's paths: the one path of a write or delete, or the source then the target of a rename.
QList<QString> operationPaths(const FileEditOperation& operation);
// The path of a write or delete, the source of a rename.
QString firstPath(const FileEditOperation& operation);
QString toString(const FileEditOperation& operation);

size_t qHash(const WriteFileOperation& operation, size_t seed = 0);
size_t qHash(const DeleteFileOperation& operation, size_t seed = 0);
size_t qHash(const RenameFileOperation& operation, size_t seed = 0);
size_t qHash(const FileEditOperation& operation, size_t seed = 0);

void PrintTo(const FileEditOperation& operation, std::ostream* out);

} // namespace varnel::core
