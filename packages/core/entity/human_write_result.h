#pragma once
// The answer to a person's save. A failed save changes nothing on disk, so the caller still holds
// the unsaved content; only HumanWriteApplied means the file now has the bytes.

#include "base/enum_text.h"

#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::core {

// varnelDirectory: inside `.varnel` but outside `.varnel/editor`.
VARNEL_ENUM(HumanWriteRefusal, invalidPath, varnelDirectory, outsideWorkspace, changedOnDisk, ioFailure)

struct HumanWriteApplied {
    // Bare hex SHA-256 of the bytes now on disk.
    QString contentHash;

    bool operator==(const HumanWriteApplied&) const = default;
    // "HumanWriteApplied(contentHash: <hex>)"
    QString toString() const;
};

struct HumanWriteFailed {
    HumanWriteRefusal refusal;
    // Korean text meant for the person.
    QString message;

    bool operator==(const HumanWriteFailed&) const = default;
    // "HumanWriteFailed(refusal: HumanWriteRefusal.<name>, message: <message>)"
    QString toString() const;
};

using HumanWriteResult = std::variant<HumanWriteApplied, HumanWriteFailed>;

QString toString(const HumanWriteResult& result);
size_t qHash(const HumanWriteApplied& result, size_t seed = 0);
size_t qHash(const HumanWriteFailed& result, size_t seed = 0);
size_t qHash(const HumanWriteResult& result, size_t seed = 0);
void PrintTo(const HumanWriteResult& result, std::ostream* out);
void PrintTo(const HumanWriteApplied& result, std::ostream* out);
void PrintTo(const HumanWriteFailed& result, std::ostream* out);

} // namespace varnel::core
