#pragma once
// The model providers a runtime offers, in the order given: at least one, their ids distinct.
#include "agent/wire/llm_provider.h"

#include <QList>
#include <memory>

namespace varnel::agent {

class LlmProviderRegistry {
public:
    // An empty list or two providers describing one id is an InvalidArgumentError("providers").
    explicit LlmProviderRegistry(QList<std::shared_ptr<LlmProvider>> providers);

    QList<core::AgentProvider> describe() const;
    // Null for an id no provider describes.
    std::shared_ptr<LlmProvider> byId(const QString& id) const;

private:
    QList<std::shared_ptr<LlmProvider>> providers_;
};

} // namespace varnel::agent
