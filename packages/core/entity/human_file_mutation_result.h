#pragma once
// The answer to a person's change of the file tree (import, rename, move, new folder). A rejection
// leaves the tree as it was.

#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::core {

struct HumanFileMutationApplied {
    // The entry's workspace-relative path after the change.
    QString path;

    bool operator==(const HumanFileMutationApplied&) const = default;
    // "HumanFileMutationApplied(path: <path>)"
    QString toString() const;
};

struct HumanFileMutationRejected {
    // Korean text meant for the person.
    QString message;

    bool operator==(const HumanFileMutationRejected&) const = default;
    // "HumanFileMutationRejected(message: <message>)"
    QString toString() const;
};

using HumanFileMutationResult = std::variant<HumanFileMutationApplied, HumanFileMutationRejected>;

QString toString(const HumanFileMutationResult& result);
size_t qHash(const HumanFileMutationApplied& result, size_t seed = 0);
size_t qHash(const HumanFileMutationRejected& result, size_t seed = 0);
size_t qHash(const HumanFileMutationResult& result, size_t seed = 0);
void PrintTo(const HumanFileMutationResult& result, std::ostream* out);
void PrintTo(const HumanFileMutationApplied& result, std::ostream* out);
void PrintTo(const HumanFileMutationRejected& result, std::ostream* out);

} // namespace varnel::core
