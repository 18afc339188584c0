// The terminal settings as the workbench uses them: the scrollback stored through the settings
// section is the length of the next terminal, and the stored shell is the one a reopened folder's
// terminals start, with the PATH its login environment sets.

#include "varnel/tests/workbench/workbench_fixture.h"

#include "core/testing/in_memory_preferences_store.h"
#include "settings_app/page/settings_page.h"
#include "settings_app/terminal/terminal_section.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "toolchain/testing/stand_in.h"

namespace varnel::app::workbench_testing {
namespace {

class WorkbenchTerminalSettingsTest : public WorkbenchTest {
protected:
    // The script knows the probe by -c in third place. Called as `zsh a b -c cmd`, shift 3 leaves
    // cmd as $1, which /bin/sh then runs with the new PATH.
    WorkbenchTerminalSettingsTest()
    {
        // A zsh that answers the PATH probe with a PATH of its own and, as a terminal, prints 3000
        // lines and waits.
        zsh = toolchain::testing::writeStandIn(
            QDir(standIns()).filePath(QStringLiteral("zsh")),
            "if [ \"$3\" = \"-c\" ]; then shift 3; PATH='/opt/zsh-login/bin:/usr/bin:/bin'; export PATH; exec /bin/sh -c \"$1\"; fi\n"
            "seq 1 3000\nexec sleep 600\n");
    }
    VarnelWorkbenchState& reopen()
    {
        // The old bench goes before the new one opens, so references from an earlier reopen() are
        // dead after this.
        bench.reset();
        VarnelWorkbenchState& state = open([this](VarnelWorkbenchStateInputs& in) {
            in.preferences = preferences;
            core::EnvironmentMap environment = *in.environment;
            environment.set(QStringLiteral("PATH"), standIns() + QStringLiteral(":/usr/bin:/bin"));
            in.environment = environment;
        });
        opened();
        return state;
    }
    // The settings page's terminal section, loaded.
    settings_app::TerminalSection* section(QObject* owner)
    {
        page = bench->settingsPage();
        auto* made = qobject_cast<settings_app::TerminalSection*>(page->makeTerminalSection(owner));
        // The section is enabled once its stored values are loaded. EXPECT is used because ASSERT
        // cannot return from a function with a result; callers check for null.
        EXPECT_TRUE(made && pumpUntil([made] { return made->enabled(); }));
        return made;
    }

    // Outlives each bench, which is how a choice made in one reaches the next.
    std::shared_ptr<core::testing::InMemoryPreferencesStore> preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
    std::unique_ptr<settings_app::SettingsPage> page;
    QString zsh;
};

TEST_F(WorkbenchTerminalSettingsTest, TheStoredScrollbackIsTheLengthOfTheNextTerminalAndTheShellTakesEffectOnReopening)
{
    // Stored before opening, because the shell is settled when the folder opens.
    preferences->values.insert(settings_app::TerminalSettingsStore::shellKey, QStringLiteral("zsh"));
    VarnelWorkbenchState& first = reopen();
    ASSERT_TRUE(pumpUntil([&] { return first.terminals() != nullptr; }));
    ASSERT_NE(first.terminalProfile(), nullptr);
    EXPECT_EQ(first.terminalProfile()->shell.shell(), zsh);
    EXPECT_EQ(first.terminalProfile()->environment,
              (core::EnvironmentMap{{"PATH", "/opt/zsh-login/bin:/usr/bin:/bin"}, {"SHELL", zsh}}));

    QObject owner;
    settings_app::TerminalSection* terminal = section(&owner);
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->hint(), QString());
    terminal->chooseLines(1000);
    // Enabled again means that the choice is stored; a terminal opened sooner could still get the
    // old length.
    ASSERT_TRUE(pumpUntil([&] { return terminal->enabled(); }));
    runTask(first.openTerminal());
    ASSERT_FALSE(first.terminals()->entries().isEmpty());
    const auto entry = first.terminals()->entries().last();
    // 3000 is the last number printed, so all the lines have arrived and the limit of 1000 has
    // been exceeded by the time it is checked.
    ASSERT_TRUE(pumpUntil([&] { return entry->session() && entry->session()->terminal().text().contains(QStringLiteral("3000")); }));
    EXPECT_EQ(entry->session()->terminal().scrollbackLines(), 1000);

    terminal->chooseShell(QStringLiteral("bash"));
    ASSERT_TRUE(pumpUntil([&] { return terminal->enabled(); }));
    EXPECT_EQ(terminal->hint(), settings_app::TerminalSection::reopenHint);
    EXPECT_EQ(first.terminalProfile()->shell.shell(), zsh) << "the open folder keeps its shell";

    // The page came from the bench that reopen() is about to destroy, so it is let go first.
    page.reset();
    VarnelWorkbenchState& second = reopen();
    ASSERT_TRUE(pumpUntil([&] { return second.terminals() != nullptr; }));
    const settings_app::TerminalShellProfile* profile = second.terminalProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->shellId, QStringLiteral("bash"));
    // Only the ending is compared, since the directory that holds bash differs between systems.
    EXPECT_TRUE(profile->shell.shell().endsWith(QStringLiteral("/bash"))) << profile->shell.shell().toStdString();
    EXPECT_EQ(profile->error, std::nullopt);
    EXPECT_FALSE(profile->environment.value(QStringLiteral("PATH")).value_or(QString()).isEmpty());
    EXPECT_EQ(profile->environment.value(QStringLiteral("SHELL")), profile->shell.shell());
}

} // namespace
} // namespace varnel::app::workbench_testing
