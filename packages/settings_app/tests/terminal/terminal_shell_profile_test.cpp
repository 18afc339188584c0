#include "settings_app/terminal/terminal_shell_profile.h"

#include "base/testing/run_task.h"

#include <QSet>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

TerminalShellProfile loadWith(std::optional<QString> shell, QSet<QString> executables)
{
    core::EnvironmentMap environment;
    if (shell)
        environment.set(QStringLiteral("SHELL"), *shell);
    TerminalShellCatalog catalog(core::DesktopPlatform::linux, environment,
                                 [executables](const QString& path) { return executables.contains(path); });
    return varnel::testing::runTask(TerminalShellProfile::load(catalog, nullptr));
}

TEST(TerminalShellProfile, ChoosesTheLoginShellThenBashThenSh)
{
    struct Case {
        std::optional<QString> shell;
        QSet<QString> executables;
        QString expected;
    };
    const QList<Case> cases = {
        {QStringLiteral("/usr/bin/fish"), {QStringLiteral("/usr/bin/fish"), QStringLiteral("/bin/bash")}, QStringLiteral("/usr/bin/fish")},
        {QStringLiteral("/usr/bin/fish"), {QStringLiteral("/bin/bash"), QStringLiteral("/bin/sh")}, QStringLiteral("/bin/bash")},
        {std::nullopt, {QStringLiteral("/bin/sh")}, QStringLiteral("/bin/sh")},
        {QStringLiteral("  "), {QStringLiteral("/bin/bash")}, QStringLiteral("/bin/bash")},
    };
    for (const Case& c : cases) {
        const TerminalShellProfile profile = loadWith(c.shell, c.executables);
        EXPECT_EQ(profile.loginShell, c.expected);
        EXPECT_EQ(profile.shellId, c.expected);
        EXPECT_EQ(profile.errorText, std::nullopt);
    }
}

TEST(TerminalShellProfile, WithoutAnyRunnableShellCarriesTheErrorText)
{
    const TerminalShellProfile profile = loadWith(QStringLiteral("/bin/zsh"), {});
    EXPECT_TRUE(profile.loginShell.isEmpty());
    EXPECT_EQ(profile.errorText, QStringLiteral("사용할 수 있는 셸을 찾지 못했습니다"));
}

} // namespace
} // namespace varnel::settings_app
