#pragma once
// One open text document as the language server sees it at one version.

#include <QString>
#include <iosfwd>

namespace varnel::core {

struct TextDocumentSnapshot {
    // The document's URI as the language server knows it.
    QString uri;
    qint64 version = 0;
    // The full current text.
    QString text;
    QString languageId;

    bool operator==(const TextDocumentSnapshot&) const = default;
    // "TextDocumentSnapshot(uri: <uri>, version: <n>, languageId: <id>)"; the text is not printed.
    QString toString() const;
};

size_t qHash(const TextDocumentSnapshot& snapshot, size_t seed = 0);
void PrintTo(const TextDocumentSnapshot& snapshot, std::ostream* out);

} // namespace varnel::core
