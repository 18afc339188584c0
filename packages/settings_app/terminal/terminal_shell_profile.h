#pragma once
// Which shell the workspace's terminals and runs start, and the PATH its login environment sets.
// The catalog offers the user's login shell and the usual POSIX shells found on this machine; the
// profile is made once per workspace opening from the stored choice, and never fails: a choice that
// cannot be used gives the login shell with an error text the terminals and the settings show.

#include "settings_app/terminal/terminal_settings_store.h"
#include "settings_app/terminal/terminal_shell_option.h"

#include "base/clock.h"
#include "core/contract/desktop_platform.h"
#include "core/contract/environment_map.h"
#include "core/contract/process_launcher.h"
#include "toolchain/launcher/posix_login_shell.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class TerminalShellCatalog {
public:
    // `isExecutable` tells whether a shell exists at a path.
    TerminalShellCatalog(core::DesktopPlatform platform, core::EnvironmentMap environment,
                         std::function<bool(const QString& path)> isExecutable);
    // This process's environment and a file-exists test.
    static TerminalShellCatalog host();

    core::DesktopPlatform platform() const { return platform_; }
    const core::EnvironmentMap& environment() const { return environment_; }
    // The login shell as "system" first, then zsh, bash and fish.
    QList<TerminalShellOption> options() const;

private:
    TerminalShellOption option(const QString& name) const;

    core::DesktopPlatform platform_;
    core::EnvironmentMap environment_;
    std::function<bool(const QString&)> isExecutable_;
};

struct TerminalShellProfile {
    static inline const QString errorText =
        QStringLiteral("선택한 셸의 PATH 를 읽지 못했어요. 터미널 설정에서 다시 고른 뒤 작업 공간을 다시 열어 주세요.");

    // The stored shell id the profile was made for.
    QString shellId;
    toolchain::PosixLoginShell shell{QString()};
    // Empty, or exactly PATH and SHELL of the chosen shell's login environment.
    core::EnvironmentMap environment;
    // Set when the chosen shell could not be used; the terminals then start `shell` as it is.
    std::optional<QString> error;

    bool operator==(const TerminalShellProfile&) const = default;
    // "TerminalShellProfile(shellId: zsh, shell: PosixLoginShell(/bin/zsh), environment: {}, error: null)"
    QString toString() const;

    static QCoro::Task<TerminalShellProfile> load(TerminalShellCatalog catalog, std::shared_ptr<core::ProcessLauncher> launcher,
                                                  TerminalSettingsStore store,
                                                  varnel::TimerSource& timers = varnel::RealTimerSource::instance());
};

void PrintTo(const TerminalShellProfile& profile, std::ostream* out);

} // namespace varnel::settings_app
