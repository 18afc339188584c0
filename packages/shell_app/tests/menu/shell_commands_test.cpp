/*
 * Checks the command table and the registry built from it: the order of the rows, when a command
 * counts as enabled, and the refusal of a doubled id. A command is enabled when it has a handler
 * and the check passed to the builder accepts its id; the check is asked anew for each query, so
 * the answer can change without a rebuild.
 */
#include "shell_app/menu/shell_commands.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::shell_app;

TEST(ShellCommands, TheCatalogueHoldsItsThirtyRowsInOrder)
{
    const QList<ShellCommandSpec>& rows = shellCommandTable();
    ASSERT_EQ(rows.size(), 30);
    EXPECT_EQ(rows.first().id, QStringLiteral("workspace.open"));
    // Rows are addressed by position, so a row inserted further up shifts these indices as well as
    // the count.
    EXPECT_EQ(rows[21].label, QStringLiteral("«실행: <이름>»"));
    EXPECT_TRUE(rows[22].destructive);
    EXPECT_EQ(rows[6].menu, ShellMenu::help);
    EXPECT_EQ(rows.last().id, QStringLiteral("crossing.showTask"));
    EXPECT_EQ(rows.last().menu, std::nullopt);
    EXPECT_EQ(titleOf(ShellMenu::run), QStringLiteral("Run"));

    // No handlers are given, yet each row must be registered, in table order.
    const ui::VarnelCommandRegistry registry = buildShellCommands([](const QString&) { return true; }, {});
    ASSERT_EQ(registry.commands().size(), 30);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(registry.commands()[i].id(), rows[i].id);
}

TEST(ShellCommands, ACommandWithoutHandlerIsRegisteredButNeverEnabled)
{
    const ui::VarnelCommandRegistry registry = buildShellCommands([](const QString&) { return true; }, {{QStringLiteral("editor.save"), [] {}}});
    const ui::VarnelCommand* undo = registry.lookup(QStringLiteral("editor.undo"));
    ASSERT_NE(undo, nullptr);
    // The registry keeps the label as written, guillemets included; cleaning belongs to the menu
    // titles.
    EXPECT_EQ(undo->label(), QStringLiteral("«실행 취소»"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(registry.lookup(QStringLiteral("editor.save"))->isEnabled());
}

TEST(ShellCommands, TheLocalWorkCheckIsAskedOnEveryQuestion)
{
    bool localWork = true;
    int searches = 0;
    const auto search = [&] { ++searches; };
    ShellCommandHandlers handlers{{QStringLiteral("editor.save"), [] {}},
                                  {QStringLiteral("run.start"), [] {}},
                                  {QStringLiteral("view.search"), search},
                                  {QStringLiteral("search.workspace"), search}};
    // The check reads `localWork` by reference, so flipping the variable below changes the answers
    // of this same registry.
    const ui::VarnelCommandRegistry registry = buildShellCommands(
        [&](const QString& id) { return localWork || commandsAllowedWithoutLocalWork().contains(id); }, handlers);
    const auto enabled = [&](const char* id) { return registry.lookup(QString::fromLatin1(id))->isEnabled(); };

    EXPECT_TRUE(enabled("view.search"));
    EXPECT_TRUE(enabled("search.workspace")) << "one handler enables both";
    localWork = false;
    // editor.save is among the ids allowed without local work; run.start and the two searches are
    // not, although they have handlers.
    EXPECT_TRUE(enabled("editor.save"));
    EXPECT_FALSE(enabled("run.start"));
    EXPECT_FALSE(enabled("view.search"));
    EXPECT_FALSE(enabled("search.workspace"));
    EXPECT_EQ(commandsAllowedWithoutLocalWork().size(), 9);

    localWork = true;
    // The handler is shared by two ids, but invoking one of them runs it once.
    registry.lookup(QStringLiteral("search.workspace"))->invokeAllowed();
    EXPECT_EQ(searches, 1);
}

TEST(ShellCommands, ARepeatedIdEndsTheBuild)
{
    QList<ShellCommandSpec> rows = shellCommandTable();
    // Row 1 is editor.save, so its id now appears twice. The build must throw and name that id,
    // not let the later row replace the earlier.
    rows.append(rows[1]);
    try {
        buildShellCommandsFrom(rows, [](const QString&) { return true; }, {});
        FAIL() << "a doubled id was registered";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("커맨드 `editor.save` 가 이미 등록됐다 — 덮어쓰면 어느 것이 실행되는지가 조립 순서에 달린다"));
    }
}
