#pragma once
// The coding tool's own commands that the store-screenshots setup reads: its version, its plug-ins
// and marketplaces, and the state of the design tool's MCP server. Only the parts of the answers
// named here are read; the rest is the tool's.

#include "core/contract/pty_launch_request.h"
#include "store_screenshots_app/setup/cli_runner.h"

#include "base/enum_text.h"

#include <QString>
#include <variant>

namespace varnel::store_screenshots_app {

VARNEL_ENUM(ClaudePluginState, missing, disabled, enabled)

// "설치 안 됨", "꺼져 있음", "사용 중"
QString claudePluginStateLabel(ClaudePluginState state);

struct ClaudePluginInventory {
    bool hasVarnelMarketplace = false;
    bool hasOfficialMarketplace = false;
    ClaudePluginState storeScreenshots = ClaudePluginState::missing;
    ClaudePluginState figmaPlugin = ClaudePluginState::missing;
    // How the tool addresses the figma plug-in's MCP server ("plugin:figma:<first server key>").
    QString figmaServer = QStringLiteral("plugin:figma:figma");

    bool operator==(const ClaudePluginInventory&) const = default;
};

struct FigmaMcpConnected {
    bool operator==(const FigmaMcpConnected&) const = default;
};
struct FigmaMcpNeedsLogin {
    bool operator==(const FigmaMcpNeedsLogin&) const = default;
};
struct FigmaMcpMissing {
    bool operator==(const FigmaMcpMissing&) const = default;
};
// The status could not be read; it does not keep a run from starting.
struct FigmaMcpFailed {
    QString detail;
    bool operator==(const FigmaMcpFailed&) const = default;
};
using FigmaMcpStatus = std::variant<FigmaMcpConnected, FigmaMcpNeedsLogin, FigmaMcpMissing, FigmaMcpFailed>;

// "로그인됨", "로그인 필요", "Figma 플러그인이 필요해요", "연결 확인 실패[ · <detail>]"
QString figmaMcpStatusLabel(const FigmaMcpStatus& status);

class ClaudeCli {
public:
    static constexpr std::chrono::milliseconds statusTimeout{40000};

    explicit ClaudeCli(CliRunner runner) : runner_(std::move(runner)) {}

    const CliRunner& runner() const { return runner_; }

    // The first line of `--version`.
    QCoro::Task<QString> version(QString executable, QString projectRoot) const;
    QCoro::Task<ClaudePluginInventory> inventory(QString executable, QString projectRoot) const;
    QCoro::Task<FigmaMcpStatus> figmaStatus(QString executable, QString projectRoot, QString server) const;
    // `mcp login <server>` in a 12 × 100 terminal of the project root.
    static core::PtyLaunchRequest loginRequest(const QString& executable, const QString& projectRoot, const QString& server);

    // The parts of the answers, apart from running them.
    static ClaudePluginInventory inventoryFrom(const QString& plugins, const QString& marketplaces);
    static FigmaMcpStatus figmaStatusFrom(int exitCode, const QString& text);
    // "claude <command> 실패(종료 코드 <n>)[ · <first line of the error, else the output>]"
    static QString failureText(const QString& command, const core::ProcessRunResult& result);

private:
    CliRunner runner_;
};

} // namespace varnel::store_screenshots_app
