#pragma once
// The coding tool's own plug-in commands that make it ready for store screenshots, and which of them
// an inventory still needs.

#include "base/enum_text.h"
#include "store_screenshots_app/setup/claude_cli.h"

#include <QList>
#include <QString>

namespace varnel::store_screenshots_app {

VARNEL_ENUM(ClaudeSetupStep, addOfficialMarketplace, addVarnelMarketplace, installStoreScreenshots, enableStoreScreenshots,
            installFigma, enableFigma)

// The name failure messages use ("Figma 플러그인 설치").
QString claudeSetupStepLabel(ClaudeSetupStep step);
QList<QString> claudeSetupStepArguments(ClaudeSetupStep step);
// "claude" and the arguments, joined by blanks.
QString claudeSetupStepCommandLine(ClaudeSetupStep step);
// The steps the inventory still needs, in the order they must run.
QList<ClaudeSetupStep> missingSetupSteps(const ClaudePluginInventory& inventory);

// "<organisation>/varnel-claude-plugins" on the source host, the organisation a build setting.
QString varnelMarketplaceRepository();

} // namespace varnel::store_screenshots_app
