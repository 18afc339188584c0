#pragma once
// A token sink for tests that keeps every batch and every clearing, in order.

#include "core/contract/semantic_token_sink.h"

#include <QList>
#include <optional>

namespace varnel::testing {

class RecordingSemanticTokenSink final : public core::SemanticTokenSink {
public:
    void acceptTokens(const core::SemanticTokenBatch& batch) override { batches.append(batch); }
    void clearTokens(const QString& uri) override { cleared.append(uri); }

    std::optional<core::SemanticTokenBatch> latest(const QString& uri) const
    {
        for (auto it = batches.crbegin(); it != batches.crend(); ++it)
            if (it->uri == uri)
                return *it;
        return std::nullopt;
    }

    QList<core::SemanticTokenBatch> batches;
    QList<QString> cleared;
};

} // namespace varnel::testing
