#pragma once
// Where the language-server side puts the tokens of each document. A batch replaces the document's
// earlier tokens; implementations ignore a batch older than the last one accepted for its document.

#include "core/contract/semantic_token_batch.h"

#include <QString>

namespace varnel::core {

class SemanticTokenSink {
public:
    virtual ~SemanticTokenSink() = default;
    virtual void acceptTokens(const SemanticTokenBatch& batch) = 0;
    virtual void clearTokens(const QString& uri) = 0;
};

} // namespace varnel::core
