/*
 * Works out which plug-in commands an inventory still calls for and spells each of them out.
 * missingSetupSteps chooses the steps, claudeSetupStepArguments gives the arguments of one, and
 * the command line is built from those same arguments, so the two forms cannot drift apart.
 * Nothing is run or remembered here, so seeing what is left after a step takes a fresh inventory.
 */
#include "store_screenshots_app/setup/claude_setup_step.h"

#ifndef VARNEL_CLAUDE_PLUGINS_ORGANISATION
// A build that sets this must define it as a quoted string, because QStringLiteral below needs a
// literal. The default gives "varnel-labs/varnel-claude-plugins".
#define VARNEL_CLAUDE_PLUGINS_ORGANISATION "varnel-labs"
#endif

namespace varnel::store_screenshots_app {

QString varnelMarketplaceRepository()
{
    return QStringLiteral(VARNEL_CLAUDE_PLUGINS_ORGANISATION) + QStringLiteral("/varnel-claude-plugins");
}

QString claudeSetupStepLabel(ClaudeSetupStep step)
{
    switch (step) {
    case ClaudeSetupStep::addOfficialMarketplace:
        return QStringLiteral("공식 마켓플레이스 추가");
    case ClaudeSetupStep::addVarnelMarketplace:
        return QStringLiteral("varnel 마켓플레이스 추가");
    case ClaudeSetupStep::installStoreScreenshots:
        return QStringLiteral("store-screenshots 설치");
    case ClaudeSetupStep::enableStoreScreenshots:
        return QStringLiteral("store-screenshots 켜기");
    case ClaudeSetupStep::installFigma:
        return QStringLiteral("Figma 플러그인 설치");
    case ClaudeSetupStep::enableFigma:
        return QStringLiteral("Figma 플러그인 켜기");
    }
    return {};
}

QList<QString> claudeSetupStepArguments(ClaudeSetupStep step)
{
    const QString plugin = QStringLiteral("plugin");
    const QString marketplace = QStringLiteral("marketplace");
    const QString add = QStringLiteral("add");
    // The part after "@" is the marketplace name that ClaudeCli::inventoryFrom looks for, and the
    // whole id is what it matches in the plug-in list; a different spelling here would leave the
    // step still needed after it ran.
    const QString storeScreenshots = QStringLiteral("store-screenshots@varnel");
    const QString figma = QStringLiteral("figma@claude-plugins-official");
    switch (step) {
    case ClaudeSetupStep::addOfficialMarketplace:
        return {plugin, marketplace, add, QStringLiteral("anthropics/claude-plugins-official")};
    case ClaudeSetupStep::addVarnelMarketplace:
        return {plugin, marketplace, add, varnelMarketplaceRepository()};
    case ClaudeSetupStep::installStoreScreenshots:
        return {plugin, QStringLiteral("install"), storeScreenshots};
    case ClaudeSetupStep::enableStoreScreenshots:
        return {plugin, QStringLiteral("enable"), storeScreenshots};
    case ClaudeSetupStep::installFigma:
        return {plugin, QStringLiteral("install"), figma};
    case ClaudeSetupStep::enableFigma:
        return {plugin, QStringLiteral("enable"), figma};
    }
    return {};
}

QString claudeSetupStepCommandLine(ClaudeSetupStep step)
{
    // Arguments are joined without quoting, so one containing a blank would read as two; code that
    // runs the step should take the list instead.
    return QStringLiteral("claude ") + claudeSetupStepArguments(step).join(u' ');
}

QList<ClaudeSetupStep> missingSetupSteps(const ClaudePluginInventory& inventory)
{
    QList<ClaudeSetupStep> steps;
    // Marketplaces come first because an install names its marketplace after the "@". One is added
    // only when its plug-in is missing as well; a plug-in that is merely disabled needs no
    // marketplace step.
    if (inventory.figmaPlugin == ClaudePluginState::missing && !inventory.hasOfficialMarketplace)
        steps.append(ClaudeSetupStep::addOfficialMarketplace);
    if (inventory.storeScreenshots == ClaudePluginState::missing && !inventory.hasVarnelMarketplace)
        steps.append(ClaudeSetupStep::addVarnelMarketplace);
    // Each plug-in gets at most one step: install when missing, enable when disabled, none when
    // enabled. A default inventory, with nothing present, gives both marketplace steps and then
    // both installs. With store-screenshots disabled, figma missing and the official marketplace
    // present, the result is enableStoreScreenshots, then installFigma.
    if (inventory.storeScreenshots == ClaudePluginState::missing)
        steps.append(ClaudeSetupStep::installStoreScreenshots);
    else if (inventory.storeScreenshots == ClaudePluginState::disabled)
        steps.append(ClaudeSetupStep::enableStoreScreenshots);
    if (inventory.figmaPlugin == ClaudePluginState::missing)
        steps.append(ClaudeSetupStep::installFigma);
    else if (inventory.figmaPlugin == ClaudePluginState::disabled)
        steps.append(ClaudeSetupStep::enableFigma);
    // Empty exactly when both plug-ins are enabled, whatever the marketplace flags say.
    return steps;
}

} // namespace varnel::store_screenshots_app
