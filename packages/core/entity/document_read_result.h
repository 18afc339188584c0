#pragma once
// What opening a workspace file for an editor gives: its text, an image to preview instead, or a
// refusal with a Korean message for the person.

#include "base/enum_text.h"

#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::core {

VARNEL_ENUM(DocumentReadRefusal, notFound, notAllowed, notText, ioFailure)

struct DocumentRead {
    QString text;
    // Bare hex SHA-256 of the bytes read.
    QString contentHash;

    bool operator==(const DocumentRead&) const = default;
    // "DocumentRead(contentHash: <hex>, length: <UTF-16 units>)"; the text itself is not printed.
    QString toString() const;
};

struct DocumentImageRead {
    // The file's absolute path under the workspace root (links not resolved); its bytes are not read.
    QString absolutePath;

    bool operator==(const DocumentImageRead&) const = default;
    // "DocumentImageRead(absolutePath: <path>)"
    QString toString() const;
};

struct DocumentReadFailed {
    DocumentReadRefusal refusal;
    QString message;

    bool operator==(const DocumentReadFailed&) const = default;
    // "DocumentReadFailed(refusal: DocumentReadRefusal.<name>, message: <message>)"
    QString toString() const;
};

using DocumentReadResult = std::variant<DocumentRead, DocumentImageRead, DocumentReadFailed>;

QString toString(const DocumentReadResult& result);
size_t qHash(const DocumentRead& result, size_t seed = 0);
size_t qHash(const DocumentImageRead& result, size_t seed = 0);
size_t qHash(const DocumentReadFailed& result, size_t seed = 0);
size_t qHash(const DocumentReadResult& result, size_t seed = 0);
void PrintTo(const DocumentReadResult& result, std::ostream* out);
void PrintTo(const DocumentRead& result, std::ostream* out);
void PrintTo(const DocumentImageRead& result, std::ostream* out);
void PrintTo(const DocumentReadFailed& result, std::ostream* out);

} // namespace varnel::core
