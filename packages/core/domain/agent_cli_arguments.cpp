/*
 * Builds a coding tool's argument list from its launch posture, model and plan flag. Both builders
 * test in the same order, restricted first, then plan-only, then the full bypass, so a restricted
 * launch stays restricted whatever planOnly says. Codex and claude return from inside the switch;
 * opencode breaks out of it and is handled below, where a restricted posture throws. The settings
 * preview calls the terminal builder, so it follows the same choices.
 */
#include "core/domain/agent_cli_arguments.h"

#include "core/domain/restricted_agent_flags.h"
#include "core/domain/restricted_launch_refused.h"

namespace varnel::core {

namespace {

using Args = QList<QString>;

// " m1 " gives the two arguments --model and m1; a blank model gives an empty list, so callers can
// append the result without a check.
Args modelArguments(const QString& model)
{
    const QString trimmed = model.trimmed();
    if (trimmed.isEmpty())
        return {};
    return {QStringLiteral("--model"), trimmed};
}

// Null means the posture is not a restricted one. The pointer looks into the caller's posture and
// must not outlive it.
const RestrictedLaunch* restrictedOf(const LaunchPosture& posture) { return std::get_if<RestrictedLaunch>(&posture); }

// The override that marks the repository root and the run's folder as untrusted.
QString untrustedProjects(const RestrictedLaunch& restricted)
{
    return RestrictedAgentFlags::codexProjects({restricted.repositoryKey.path, restricted.path});
}

// Reads the items as Latin-1, so it suits fixed flags; prompts, models and paths are added as
// QString instead.
Args args(std::initializer_list<const char*> items)
{
    Args out;
    for (const char* item : items)
        out.append(QString::fromLatin1(item));
    return out;
}

} // namespace

Args AgentCliArguments::headless(AgentCli cli, const LaunchPosture& posture, const QString& model, bool planOnly)
{
    const Args m = modelArguments(model);
    const RestrictedLaunch* restricted = restrictedOf(posture);
    switch (cli) {
    case AgentCli::codex: {
        Args out{QStringLiteral("exec")};
        if (restricted)
            out += Args{QStringLiteral("--sandbox"), QStringLiteral("read-only"), QStringLiteral("-c"), untrustedProjects(*restricted)};
        else if (planOnly)
            out += args({"--sandbox", "read-only"});
        else
            out += args({"--dangerously-bypass-approvals-and-sandbox"});
        // The closing "-" makes codex read the prompt from standard input; it is the positional
        // argument, so new options belong before it.
        return out + args({"--color", "never", "--json"}) + m + Args{QStringLiteral("-")};
    }
    case AgentCli::claude: {
        Args out{QStringLiteral("-p")};
        // Limits claude to the user's own settings and to MCP servers named on the command line,
        // which leaves the repository's settings files and MCP list out of the run.
        if (restricted)
            out += args({"--permission-mode", "plan", "--setting-sources", "user", "--strict-mcp-config"});
        else if (planOnly)
            out += args({"--permission-mode", "plan"});
        else
            out += args({"--dangerously-skip-permissions"});
        return out + args({"--output-format", "json"}) + m;
    }
    case AgentCli::opencode:
        break;
    }
    // Tested before planOnly, so a restricted planning run is refused too instead of starting the
    // plan agent.
    if (restricted)
        throw RestrictedLaunchRefused(cli);
    if (planOnly)
        return args({"run", "--format", "json", "--agent", "plan"}) + m;
    return args({"run", "--auto", "--format", "json", "--agent", "build"}) + m;
}

Args AgentCliArguments::terminal(AgentCli cli, const LaunchPosture& posture, const QString& prompt, const QString& model,
                                 bool noDaemon, bool planOnly)
{
    const Args m = modelArguments(model);
    const RestrictedLaunch* restricted = restrictedOf(posture);
    // "--" ends option parsing, so a prompt that begins with a dash, such as "-v fails", is taken
    // as text and not as a flag.
    const Args promptTail{QStringLiteral("--"), prompt};
    switch (cli) {
    case AgentCli::codex: {
        Args out = noDaemon ? args({"--no-daemon"}) : Args{};
        if (restricted)
            out += args({"--sandbox", "read-only", "--ask-for-approval", "on-request"}) +
                   Args{QStringLiteral("-c"), untrustedProjects(*restricted)};
        else if (planOnly)
            out += args({"--sandbox", "read-only", "--ask-for-approval", "on-request"});
        else
            out += args({"--dangerously-bypass-approvals-and-sandbox"});
        return out + m + promptTail;
    }
    case AgentCli::claude: {
        Args out;
        if (restricted)
            out = args({"--permission-mode", "plan", "--setting-sources", "user", "--strict-mcp-config"});
        else if (planOnly)
            out = args({"--permission-mode", "plan"});
        else
            out = args({"--dangerously-skip-permissions"});
        return out + m + promptTail;
    }
    case AgentCli::opencode:
        break;
    }
    if (restricted)
        throw RestrictedLaunchRefused(cli);
    const Args out = planOnly ? args({"--agent", "plan"}) : args({"--auto", "--agent", "build"});
    // Here the prompt is the value of an option, so promptTail with its "--" is not used.
    return out + m + Args{QStringLiteral("--prompt"), prompt};
}

QString AgentCliArguments::trustedTerminalPreview(AgentCli cli, const QString& executable, const QString& model, bool planOnly)
{
    const LaunchPosture trusted = TrustedLaunch{};
    const Args all = Args{executable} + terminal(cli, trusted, QStringLiteral("[작업 지시]"), model, false, planOnly);
    QStringList shown;
    for (const QString& argument : all) {
        // Quoting depends on white space alone: the argument say "hi" is shown as "say \"hi\"",
        // while a flag without spaces is shown as it is.
        const bool blank = std::any_of(argument.begin(), argument.end(), [](QChar c) { return c.isSpace(); });
        if (blank)
            shown.append(QLatin1Char('"') + QString(argument).replace(QLatin1Char('"'), QStringLiteral("\\\"")) + QLatin1Char('"'));
        else
            shown.append(argument);
    }
    return shown.join(QLatin1Char(' '));
}

} // namespace varnel::core
