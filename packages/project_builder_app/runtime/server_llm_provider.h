#pragma once
// The model provider that answers through the hosted service's IDE-AI client, the one provider of
// the in-process agent runtime.
#include "core/contract/ide_ai_client.h"

namespace varnel::project_builder_app {

class ServerLlmProvider {
public:
    // `ideAi` must outlive the provider.
    explicit ServerLlmProvider(core::IdeAiClient* ideAi) : ideAi_(ideAi) {}

    core::IdeAiClient* ideAi() const { return ideAi_; }

private:
    core::IdeAiClient* ideAi_;
};

} // namespace varnel::project_builder_app
