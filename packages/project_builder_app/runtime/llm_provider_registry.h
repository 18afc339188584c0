#pragma once
// The model providers the in-process agent runtime may call, in the order given.
#include "project_builder_app/runtime/server_llm_provider.h"

#include <QList>
#include <memory>

namespace varnel::project_builder_app {

class LlmProviderRegistry {
public:
    explicit LlmProviderRegistry(QList<std::shared_ptr<ServerLlmProvider>> providers) : providers_(std::move(providers)) {}

    const QList<std::shared_ptr<ServerLlmProvider>>& providers() const { return providers_; }

private:
    QList<std::shared_ptr<ServerLlmProvider>> providers_;
};

} // namespace varnel::project_builder_app
