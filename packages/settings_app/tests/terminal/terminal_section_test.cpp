/*
 * Checks TerminalSection, the data behind the terminal settings: the stored shell and scrollback,
 * the list of shells to offer, and the error and hint texts. The fixture builds it over scripted
 * preferences and waits for its first read. A choice is shown at once, written through the
 * preferences and taken back if the write is refused; the section is disabled meanwhile and
 * ignores further choices. Once a shell write settles, the section decides whether to show the
 * hint about reopening, comparing with the workspace's shell when there is one.
 */
#include "settings_app/terminal/terminal_section.h"

#include "settings_app/tests/scripted_preferences.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using toolchain::PosixLoginShell;
using varnel::testing::pumpUntil;

// A machine with bash and zsh but no fish.
QList<TerminalShellOption> options()
{
    // "system" and "bash" lead to the same program, so an entry is told apart by its id and not by
    // its path. The last field says whether the shell is installed.
    return {{"system", "bash (로그인 셸)", PosixLoginShell("/bin/bash"), true},
            {"zsh", "zsh", PosixLoginShell("/usr/bin/zsh"), true},
            {"bash", "bash", PosixLoginShell("/bin/bash"), true},
            {"fish", "fish", PosixLoginShell("/bin/fish"), false}};
}

class TerminalSectionTest : public ::testing::Test {
protected:
    // active is the workspace's shell, or nothing without a workspace. The load error is already
    // shown while the section loads, but the scrollback stays an invalid QVariant until it is
    // read.
    std::unique_ptr<TerminalSection> show(std::optional<QString> active = std::nullopt, std::optional<QString> loadError = std::nullopt)
    {
        auto section = std::make_unique<TerminalSection>(TerminalSettingsStore(&preferences), active, loadError, options());
        EXPECT_FALSE(section->enabled());
        EXPECT_EQ(section->error(), loadError.value_or(QString())) << "while loading";
        EXPECT_FALSE(section->scrollbackLines().isValid());
        EXPECT_TRUE(pumpUntil([&] { return section->enabled(); }));
        return section;
    }
    // Has to run before show(), whose first read picks the value up.
    void stored(const QString& shell) { memory.values.insert(TerminalSettingsStore::shellKey, shell); }
    bool settled(TerminalSection& section) { return pumpUntil([&] { return section.enabled(); }); }

    core::testing::InMemoryPreferencesStore memory;
    testing::ScriptedPreferences preferences{memory};
};

TEST_F(TerminalSectionTest, ListsEveryShellAndMarksTheMissingOnes)
{
    stored(QStringLiteral("fish"));
    memory.values.insert(TerminalSettingsStore::scrollbackKey, qint64(20000));
    const auto section = show();
    EXPECT_EQ(section->scrollbackLines(), QVariant(20000));
    // A missing shell stays selected when it is the stored one; it is listed as disabled and
    // reported through error().
    EXPECT_EQ(section->selectedShell(), QVariant(QStringLiteral("fish")));
    const QVariantList shells = section->shells();
    ASSERT_EQ(shells.size(), 4);
    EXPECT_EQ(shells[0].toMap(), (QVariantMap{{"id", "system"}, {"label", "bash (로그인 셸)"}, {"enabled", true}}));
    EXPECT_EQ(shells[3].toMap(), (QVariantMap{{"id", "fish"}, {"label", "fish (설치 안됨)"}, {"enabled", false}}));
    EXPECT_EQ(section->error(), TerminalSection::missingShellText);
}

TEST_F(TerminalSectionTest, TheMessageOfAShellThatIsNotOfferedComesBeforeTheProfileError)
{
    struct Case {
        QString stored;
        std::optional<QString> loadError;
        QVariant selected;
        QString error;
    };
    // "pwsh" is not on the list, so nothing is selected and its message wins even with a load
    // error. "zsh" is installed, so the load error stays visible.
    const QList<Case> cases{
        {"pwsh", std::nullopt, QVariant(), TerminalSection::missingShellText},
        {"pwsh", "읽지 못했어요", QVariant(), TerminalSection::missingShellText},
        {"zsh", "읽지 못했어요", QVariant(QStringLiteral("zsh")), "읽지 못했어요"},
        {"system", std::nullopt, QVariant(QStringLiteral("system")), ""},
    };
    for (const Case& c : cases) {
        stored(c.stored);
        const auto section = show(std::nullopt, c.loadError);
        EXPECT_EQ(section->selectedShell(), c.selected) << c.stored.toStdString();
        EXPECT_EQ(section->error(), c.error) << c.stored.toStdString();
    }
}

TEST_F(TerminalSectionTest, TheReopenHintFollowsTheWorkspacesShell)
{
    stored(QStringLiteral("bash"));
    const auto section = show(QStringLiteral("bash"));
    EXPECT_EQ(section->hint(), QString());
    preferences.gate = Completer<>();
    section->chooseShell(QStringLiteral("zsh"));
    EXPECT_EQ(section->hint(), QString()) << "no hint while the write runs";
    preferences.gate->complete();
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->hint(), TerminalSection::reopenHint);
    // The gate stays completed, so this write passes straight through. The choice matches the
    // workspace's shell again, which removes the hint.
    section->chooseShell(QStringLiteral("bash"));
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->hint(), QString());
    EXPECT_EQ(memory.values.value(TerminalSettingsStore::shellKey), core::PreferenceValue(QStringLiteral("bash")));
}

TEST_F(TerminalSectionTest, WithoutAWorkspaceTheHintComesWithTheFirstSavedShellAndStays)
{
    const auto section = show();
    EXPECT_EQ(section->hint(), QString());
    section->chooseLines(50000);
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->hint(), QString()) << "a scrollback change needs no reopening";
    section->chooseShell(QStringLiteral("zsh"));
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->hint(), TerminalSection::reopenHint);
    // With no workspace shell to compare with, a further choice does not take the hint away.
    section->chooseShell(QStringLiteral("system"));
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->hint(), TerminalSection::reopenHint);
}

TEST_F(TerminalSectionTest, AFailedWriteRollsBackWithTheSectionsMessageAndResetsTheShellChoice)
{
    stored(QStringLiteral("bash"));
    const auto section = show();
    preferences.refuseWrites = true;
    // The gate is awaited before the refusal is looked at, so the choice can be seen in place
    // before it is rolled back.
    preferences.gate = Completer<>();
    section->chooseShell(QStringLiteral("zsh"));
    EXPECT_EQ(section->selectedShell(), QVariant(QStringLiteral("zsh"))) << "shown at once";
    preferences.gate->complete();
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->selectedShell(), QVariant(QStringLiteral("bash")));
    EXPECT_EQ(section->error(), QStringLiteral("터미널 설정을 저장하지 못했어요. 다시 골라 주세요."));
    EXPECT_EQ(section->revision(), 1);
    EXPECT_EQ(section->hint(), QString());
    section->chooseLines(1000);
    ASSERT_TRUE(settled(*section));
    // Nothing was stored, so the rollback ends at the default of 10000.
    EXPECT_EQ(section->scrollbackLines(), QVariant(10000));
    EXPECT_EQ(section->revision(), 1) << "only a shell write resets the shell choice";
    preferences.refuseWrites = false;
    section->chooseLines(1000);
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->error(), QString());
    EXPECT_EQ(section->scrollbackLines(), QVariant(1000));
}

TEST_F(TerminalSectionTest, AChoiceMadeWhileAWriteRunsIsIgnored)
{
    const auto section = show();
    preferences.gate = Completer<>();
    section->chooseLines(5000);
    EXPECT_FALSE(section->enabled());
    section->chooseLines(1000);
    section->chooseShell(QStringLiteral("zsh"));
    // Shows the running choice, 5000; the later 1000 was dropped.
    EXPECT_EQ(section->scrollbackLines(), QVariant(5000));
    preferences.gate->complete();
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(memory.values.value(TerminalSettingsStore::scrollbackKey), core::PreferenceValue(qint64(5000)));
    // The shell choice was not queued behind the running write either, so its key is absent.
    EXPECT_FALSE(memory.values.contains(TerminalSettingsStore::shellKey));
}

} // namespace
} // namespace varnel::settings_app
