/*
 * Runs the claude command through the CliRunner and reads its answers into small values. version,
 * inventory and figmaStatus each build arguments, await their runs in the project root and pass
 * the output to functions that need no process. A non-zero exit becomes a CliFailure in version
 * and inventory, whereas figmaStatus turns it into a status value. The inventory carries the
 * server name in the form that figmaStatus and loginRequest take as an argument.
 */
#include "store_screenshots_app/setup/claude_cli.h"

#include "base/json.h"

#include <QRegularExpression>

namespace varnel::store_screenshots_app {

namespace {

// Both ids have the form plug-in@marketplace and are compared whole with the "id" field of the
// plug-in list. claudeSetupStepArguments spells the same ids for install and enable, so a change
// belongs in both places.
const QString officialPlugin = QStringLiteral("figma@claude-plugins-official");
const QString varnelPlugin = QStringLiteral("store-screenshots@varnel");

QString firstLine(const QString& text) { return text.section(u'\n', 0, 0).trimmed(); }

// The output as a list of objects: the whole text when it is JSON, else the text from its first "["
// to its last "]" (tools print banners before their JSON).
QList<Json> objectsOf(const QString& command, const QString& text)
{
    const QString trimmed = text.trimmed();
    Json decoded;
    try {
        decoded = parseJson(trimmed.toUtf8());
    } catch (const FormatError&) {
        // An output of "Notice", then [{"id":"a"}], then "Done" is cut down to [{"id":"a"}] and
        // parsed again.
        const qsizetype open = trimmed.indexOf(u'[');
        const qsizetype close = trimmed.lastIndexOf(u']');
        // The second test covers a missing "]", where close is -1, as well as one that stands only
        // before the first "[".
        if (open < 0 || close < open)
            throw CliFailure(QStringLiteral("claude ") + command + QStringLiteral(" 출력에서 목록을 찾지 못했습니다."));
        decoded = parseJson(trimmed.mid(open, close - open + 1).toUtf8());
    }
    // Text that parses whole is not searched for a list inside it: {"plugins":[]} ends here as a
    // failure.
    if (!decoded.is_array())
        throw CliFailure(QStringLiteral("claude ") + command + QStringLiteral(" 출력이 목록이 아닙니다."));
    QList<Json> objects;
    // Elements that are not objects are dropped silently, so findBy looks up fields in objects
    // only.
    for (const Json& element : decoded)
        if (element.is_object())
            objects.append(element);
    return objects;
}

// The result points into `objects`, so the list must outlive it and stay unchanged while the
// pointer is used. On duplicates the first match wins; a field that is absent or not a string is
// no match.
const Json* findBy(const QList<Json>& objects, const char* field, const QString& value)
{
    const std::string wanted = toStd(value);
    for (const Json& object : objects) {
        const auto found = object.find(field);
        if (found != object.end() && found->is_string() && found->get<std::string>() == wanted)
            return &object;
    }
    return nullptr;
}

ClaudePluginState stateOf(const Json* plugin)
{
    // Null means the tool did not list the plug-in, which is how findBy reports a failed search.
    if (!plugin)
        return ClaudePluginState::missing;
    const auto enabled = plugin->find("enabled");
    // An "enabled" field that is absent or not a boolean counts as disabled, which makes
    // missingSetupSteps ask for an enable step.
    return enabled != plugin->end() && enabled->is_boolean() && enabled->get<bool>() ? ClaudePluginState::enabled
                                                                                    : ClaudePluginState::disabled;
}

} // namespace

QString claudePluginStateLabel(ClaudePluginState state)
{
    switch (state) {
    case ClaudePluginState::missing:
        return QStringLiteral("설치 안 됨");
    case ClaudePluginState::disabled:
        return QStringLiteral("꺼져 있음");
    case ClaudePluginState::enabled:
        return QStringLiteral("사용 중");
    }
    return {};
}

QString figmaMcpStatusLabel(const FigmaMcpStatus& status)
{
    if (std::holds_alternative<FigmaMcpConnected>(status))
        return QStringLiteral("로그인됨");
    if (std::holds_alternative<FigmaMcpNeedsLogin>(status))
        return QStringLiteral("로그인 필요");
    if (std::holds_alternative<FigmaMcpMissing>(status))
        return QStringLiteral("Figma 플러그인이 필요해요");
    // The returns above rule out the other three alternatives, so a failure is what the variant
    // holds here.
    const QString& detail = std::get<FigmaMcpFailed>(status).detail;
    return detail.isEmpty() ? QStringLiteral("연결 확인 실패") : QStringLiteral("연결 확인 실패 · ") + detail;
}

QString ClaudeCli::failureText(const QString& command, const core::ProcessRunResult& result)
{
    QString text = QStringLiteral("claude ") + command + QStringLiteral(" 실패(종료 코드 ") + QString::number(result.exitCode) + u')';
    // The error stream is preferred, and the output is used only when that is blank. Trimming
    // before firstLine keeps leading blank lines from hiding the message: exit code 1 with "no
    // network" on the error stream ends in "(종료 코드 1) · no network".
    QString said = result.stderr.trimmed();
    if (said.isEmpty())
        said = result.stdout.trimmed();
    if (!said.isEmpty())
        text += QStringLiteral(" · ") + firstLine(said);
    return text;
}

ClaudePluginInventory ClaudeCli::inventoryFrom(const QString& plugins, const QString& marketplaces)
{
    const QList<Json> pluginList = objectsOf(QStringLiteral("plugin list"), plugins);
    const QList<Json> marketplaceList = objectsOf(QStringLiteral("plugin marketplace list"), marketplaces);
    ClaudePluginInventory inventory;
    // Marketplaces are matched by "name", plug-ins by "id".
    inventory.hasVarnelMarketplace = findBy(marketplaceList, "name", QStringLiteral("varnel")) != nullptr;
    inventory.hasOfficialMarketplace = findBy(marketplaceList, "name", QStringLiteral("claude-plugins-official")) != nullptr;
    inventory.storeScreenshots = stateOf(findBy(pluginList, "id", varnelPlugin));
    const Json* figma = findBy(pluginList, "id", officialPlugin);
    inventory.figmaPlugin = stateOf(figma);
    if (figma) {
        const auto servers = figma->find("mcpServers");
        // The emptiness test must come before begin() is read. Without a usable key the inventory
        // keeps its default server name; with "figma" as first key the result is
        // "plugin:figma:figma".
        if (servers != figma->end() && servers->is_object() && !servers->empty() && !servers->begin().key().empty())
            inventory.figmaServer = QStringLiteral("plugin:figma:") + fromStd(servers->begin().key());
    }
    return inventory;
}

FigmaMcpStatus ClaudeCli::figmaStatusFrom(int exitCode, const QString& text)
{
    // The multiline option lets "^" and "$" match at each line, so the status may stand anywhere
    // in the output. A "Status:" with nothing after it on its line does not match.
    static const QRegularExpression statusLine(QStringLiteral("^[ \\t]*Status:[ \\t]*(\\S.*)$"),
                                               QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = statusLine.match(text);
    if (!match.hasMatch()) {
        // The exit code counts only when there is no status line, and a missing server needs both
        // the code and the phrase. Other output is kept whole as the detail.
        if (exitCode != 0 && text.contains(QStringLiteral("No MCP server")))
            return FigmaMcpMissing{};
        return FigmaMcpFailed{text.trimmed()};
    }
    const QString value = match.captured(1).trimmed();
    const QString lower = value.toLower();
    // The login test comes first, so "Connected, needs authentication" still asks for a login.
    // "Failed to connect" does not contain "connected" and ends as a failure with that text as its
    // detail.
    if (lower.contains(QStringLiteral("auth")))
        return FigmaMcpNeedsLogin{};
    if (lower.contains(QStringLiteral("connected")) && !lower.contains(QStringLiteral("fail")))
        return FigmaMcpConnected{};
    return FigmaMcpFailed{value};
}

QCoro::Task<QString> ClaudeCli::version(QString executable, QString projectRoot) const
{
    const QList<QString> arguments{QStringLiteral("--version")};
    CliRunner::RunOptions options;
    options.workingDirectory = projectRoot;
    core::ProcessRunResult result;
    result = co_await runner_.run(executable, arguments, std::move(options));
    if (result.exitCode != 0)
        throw CliFailure(failureText(QStringLiteral("--version"), result));
    co_return firstLine(result.stdout.trimmed());
}

QCoro::Task<ClaudePluginInventory> ClaudeCli::inventory(QString executable, QString projectRoot) const
{
    // The copy lives in the coroutine's frame, so the second run does not need this object to be
    // still there after the first await.
    const CliRunner runner = runner_;
    const QList<QString> listPlugins{QStringLiteral("plugin"), QStringLiteral("list"), QStringLiteral("--json")};
    const QList<QString> listMarketplaces{QStringLiteral("plugin"), QStringLiteral("marketplace"), QStringLiteral("list"),
                                          QStringLiteral("--json")};
    CliRunner::RunOptions options;
    options.workingDirectory = projectRoot;
    core::ProcessRunResult plugins;
    // `options` is passed without a move because the second run uses it again. The runs go one
    // after the other, and a failed first one throws before the second starts.
    plugins = co_await runner.run(executable, listPlugins, options);
    if (plugins.exitCode != 0)
        throw CliFailure(failureText(QStringLiteral("plugin list"), plugins));
    core::ProcessRunResult marketplaces;
    marketplaces = co_await runner.run(executable, listMarketplaces, options);
    if (marketplaces.exitCode != 0)
        throw CliFailure(failureText(QStringLiteral("plugin marketplace list"), marketplaces));
    co_return inventoryFrom(plugins.stdout, marketplaces.stdout);
}

QCoro::Task<FigmaMcpStatus> ClaudeCli::figmaStatus(QString executable, QString projectRoot, QString server) const
{
    const QList<QString> arguments{QStringLiteral("mcp"), QStringLiteral("get"), server};
    CliRunner::RunOptions options;
    options.workingDirectory = projectRoot;
    // Only this command sets a time limit of its own; the other runs keep the default of
    // RunOptions.
    options.timeout = statusTimeout;
    core::ProcessRunResult result;
    result = co_await runner_.run(executable, arguments, std::move(options));
    // There is no exit check, since figmaStatusFrom judges the code itself. The line break between
    // the streams keeps a status line at the start of the error stream from being glued to the
    // last line of the output.
    co_return figmaStatusFrom(result.exitCode, result.stdout + u'\n' + result.stderr);
}

// Only describes the launch; starting the terminal is left to the caller.
core::PtyLaunchRequest ClaudeCli::loginRequest(const QString& executable, const QString& projectRoot, const QString& server)
{
    core::PtyLaunchRequest launch;
    launch.request.executable = executable;
    launch.request.profile = core::SandboxProfile::humanTerminal;
    launch.request.arguments = {QStringLiteral("mcp"), QStringLiteral("login"), server};
    launch.request.workingDirectory = projectRoot;
    launch.request.terminal = true;
    launch.request.environment = core::EnvironmentMap{
        {QStringLiteral("TERM"), QStringLiteral("xterm-256color")}, {QStringLiteral("COLORTERM"), QStringLiteral("truecolor")},
        {QStringLiteral("CLICOLOR"), QStringLiteral("1")},          {QStringLiteral("CLICOLOR_FORCE"), QStringLiteral("1")},
        {QStringLiteral("FORCE_COLOR"), QStringLiteral("3")},
    };
    launch.rows = 12;
    launch.columns = 100;
    launch.loginShell = false;
    return launch;
}

} // namespace varnel::store_screenshots_app
