#pragma once
// The token sink the start-up code registers until the editors that colour documents exist. No view
// reads tokens yet, so this sink keeps none: a batch or a clearing has nowhere to go.

#include "core/contract/semantic_token_sink.h"

namespace varnel::language_app {

class VarnelSemanticTokenSink final : public core::SemanticTokenSink {
public:
    void acceptTokens(const core::SemanticTokenBatch&) override {}
    void clearTokens(const QString&) override {}
};

} // namespace varnel::language_app
