#pragma once
// Which shell the workspace's terminals start, chosen from what this machine has. The settings
// page's own shell choice is not stored yet, so the profile is always the user's login shell:
// $SHELL when it can be run, else bash, else sh.

#include "core/contract/desktop_platform.h"
#include "core/contract/environment_map.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class TerminalShellCatalog {
public:
    // `isExecutable` tells whether a shell can be run from the path.
    TerminalShellCatalog(core::DesktopPlatform platform, core::EnvironmentMap environment,
                         std::function<bool(const QString& path)> isExecutable);

    core::DesktopPlatform platform() const { return platform_; }
    const core::EnvironmentMap& environment() const { return environment_; }
    // The shells that can be run, the login shell first, each once.
    QList<QString> available() const;

private:
    core::DesktopPlatform platform_;
    core::EnvironmentMap environment_;
    std::function<bool(const QString&)> isExecutable_;
};

struct TerminalShellProfile {
    static inline const QString noShellText = QStringLiteral("사용할 수 있는 셸을 찾지 못했습니다");

    // The chosen shell's path; empty when none can be run.
    QString shellId;
    // The absolute path terminals start; empty with an error.
    QString loginShell;
    core::EnvironmentMap environmentOverrides;
    // Set when no terminal can start; the tabs show it instead.
    std::optional<QString> errorText;

    bool operator==(const TerminalShellProfile&) const = default;

    // Asynchronous because a stored choice may need checking through the launcher once it exists.
    static QCoro::Task<TerminalShellProfile> load(TerminalShellCatalog catalog,
                                                  std::shared_ptr<core::ProcessLauncher> launcher);
};

} // namespace varnel::settings_app
