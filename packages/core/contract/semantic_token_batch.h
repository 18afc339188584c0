#pragma once
// Every token of one document version, in document order.

#include "core/contract/semantic_token.h"

#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::core {

struct SemanticTokenBatch {
    // The document's URI as the protocol names it.
    QString uri;
    qint64 version = 0;
    QList<SemanticToken> tokens;

    bool isEmpty() const { return tokens.isEmpty(); }
    bool operator==(const SemanticTokenBatch&) const = default;
    // "SemanticTokenBatch(uri: file:///a.dart, version: 3, tokens: 12)"
    QString toString() const;
};

size_t qHash(const SemanticTokenBatch& batch, size_t seed = 0);
void PrintTo(const SemanticTokenBatch& batch, std::ostream* out);

} // namespace varnel::core
