#pragma once
// The outcome of one check of the coding tool: what was found, what is missing, and whether a run
// may start.

#include "store_screenshots_app/setup/claude_cli.h"
#include "store_screenshots_app/setup/claude_setup_step.h"

#include <optional>

namespace varnel::store_screenshots_app {

struct StoreScreenshotsReadiness {
    // The resolved path of the coding tool.
    std::optional<QString> executable;
    // Set only when the whole check succeeded.
    std::optional<QString> version;
    // Empty: the tool's default model.
    QString model;
    std::optional<QString> problem;
    std::optional<ClaudePluginInventory> inventory;
    std::optional<FigmaMcpStatus> mcpStatus;
    QList<ClaudeSetupStep> missingSteps;

    // A status that could not be read does not block a run; a missing or logged-out server does.
    bool canStart() const;

    bool operator==(const StoreScreenshotsReadiness&) const = default;
};

} // namespace varnel::store_screenshots_app
