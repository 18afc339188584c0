/*
 * Checks how the native menu set is built from the command registry and the run targets, how it is
 * written as JSON for the host, and how the same menus become the shortcut groups. The cases build
 * a registry from the shell command table, hand it to buildNativeShellMenus with targets and a
 * workspace flag, and compare titles, keys, ids and enabled flags. One case goes on to send menus
 * through NativeShellMenu over in-process routers; that class holds static state, so the case
 * resets it first and last. Expected labels and positions are exact, so a change to the tables has
 * to be followed here.
 */
#include "shell_app/menu/native_menus.h"
#include "shell_app/menu/shell_commands.h"

#include "base/failures.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::shell_app;
using runner::RunTarget;
using runner::RunTargetKind;

namespace {

// Every row the workbench binds a handler to, all allowed.
ui::VarnelCommandRegistry workbenchCommands(QStringList without = {})
{
    ShellCommandHandlers handlers;
    for (const ShellCommandSpec& row : shellCommandTable()) {
        // An id in `without` gets no handler, but its row is still registered, because the builder
        // takes the whole table.
        if (!without.contains(row.id))
            handlers.insert(row.id, [] {});
    }
    // The check accepts any id, so a disabled item in a menu built from this registry comes from
    // the menu builder's own rules and not from the permission check.
    return buildShellCommands([](const QString&) { return true; }, handlers);
}

// The kind is fixed, so the ids made from these targets share the prefix run.target:flutterApp:
// and differ by directory alone.
RunTarget target(const QString& name, const QString& directory)
{
    RunTarget t;
    t.name = name;
    t.kind = RunTargetKind::flutterApp;
    t.directory = directory;
    return t;
}

// The result refers into `menus`, so the list must outlive it; callers keep the list in a named
// local. A missing title throws, which ends the case instead of letting it go on with a wrong
// menu.
const NativeMenu& menuTitled(const QList<NativeMenu>& menus, const QString& title)
{
    for (const NativeMenu& menu : menus) {
        if (menu.title == title)
            return menu;
    }
    throw std::runtime_error("no such menu");
}

// Separators become "-", so one list comparison covers the order of the items and their grouping.
QStringList titlesOf(const NativeMenu& menu)
{
    QStringList out;
    for (const NativeMenuItem& item : menu.items)
        out.append(item.separator ? QStringLiteral("-") : item.title);
    return out;
}

} // namespace

TEST(NativeMenus, TheFileMenuIsSentExactlyAsTheHostReadsIt)
{
    const ui::VarnelCommandRegistry registry = workbenchCommands();
    const QList<NativeMenu> menus = buildNativeShellMenus(registry, {}, true);
    // An assertion that stops the case, because the checks below index up to menus[3].
    ASSERT_EQ(menus.size(), 4);
    // The text is compared byte for byte, so field order and absent fields count too. A separator
    // carries nothing but its flag, while an item without a shortcut still sends an empty key
    // together with the default command modifier.
    EXPECT_EQ(dumpJson(menus[0].toJson()),
              QByteArray(R"({"title":"File","placement":"afterApp","items":[)"
                         R"({"id":"workspace.open","title":"폴더 열기…","enabled":true,"key":"o","modifiers":["command"]},)"
                         R"({"separator":true},)"
                         R"({"id":"editor.save","title":"저장","enabled":true,"key":"s","modifiers":["command"]},)"
                         R"({"id":"editor.saveAll","title":"모두 저장","enabled":true,"key":"s","modifiers":["command","option"]},)"
                         R"({"id":"editor.closeTab","title":"탭 닫기","enabled":true,"key":"w","modifiers":["command"]},)"
                         R"({"separator":true},)"
                         R"({"id":"workspace.close","title":"워크스페이스 닫기","enabled":true,"key":"","modifiers":["command"]}]})"));
    // A menu with no placement flag set falls back to beforeWindow.
    EXPECT_EQ(menus[1].placement(), QStringLiteral("beforeWindow"));
    EXPECT_EQ(menus[1].items[0].key, QStringLiteral("\\"));
    EXPECT_EQ(menus[3].placement(), QStringLiteral("appMenuBelowAbout"));
}

TEST(NativeMenus, TheRunMenuFollowsTheTargets)
{
    const ui::VarnelCommandRegistry registry = workbenchCommands();
    struct Case {
        const char* name;
        QList<RunTarget> targets;
        // The leading titles only; `head` may stop before the menu does.
        QStringList head;
        bool runEnabled;
    };
    const QList<Case> cases{
        {"no targets", {}, {QStringLiteral("실행"), QStringLiteral("-"), QStringLiteral("다시 실행")}, false},
        {"two targets",
         {target(QStringLiteral("app"), QStringLiteral("app")), target(QStringLiteral("admin"), QStringLiteral("tools/admin"))},
         {QStringLiteral("실행: Flutter: app"), QStringLiteral("▶ Flutter: app"), QStringLiteral("▶ Flutter: admin"), QStringLiteral("-")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<NativeMenu> menus = buildNativeShellMenus(registry, c.targets, true);
        const NativeMenu& run = menuTitled(menus, QStringLiteral("Run"));
        // mid() cuts the titles to the length of `head` and clamps at the end, so a menu that is
        // too short fails the comparison instead of being read past its end.
        EXPECT_EQ(titlesOf(run).mid(0, c.head.size()), c.head);
        EXPECT_EQ(run.items[0].enabled, c.runEnabled);
        EXPECT_EQ(run.items[0].key, QStringLiteral("r"));
        // Target rows follow the start item, so target i is item 1 + i. For "admin" that is
        // items[2] with the id run.target:flutterApp:tools/admin, built from the directory and not
        // from the name. Without targets the loop has no rounds.
        for (qsizetype i = 0; i < c.targets.size(); ++i) {
            EXPECT_EQ(run.items[1 + i].id, QStringLiteral("run.target:flutterApp:") + c.targets[i].directory);
            EXPECT_TRUE(run.items[1 + i].enabled);
            // Target rows have no shortcut of their own; the key r stays on the start item.
            EXPECT_EQ(run.items[1 + i].key, QString());
        }
    }
}

TEST(NativeMenus, WithoutAWorkspaceOnlyOpeningAndTheUpdateCheckCanBeEnabled)
{
    const ui::VarnelCommandRegistry registry = workbenchCommands();
    QStringList enabled;
    // The registry allows everything and a target is present, so the false flag alone turns items
    // off. Ids are collected across the menus in order, and a separator that counted as enabled
    // would show up as an extra entry.
    for (const NativeMenu& menu : buildNativeShellMenus(registry, {target(QStringLiteral("app"), QStringLiteral("app"))}, false)) {
        for (const NativeMenuItem& item : menu.items) {
            if (item.enabled)
                enabled.append(item.id);
        }
    }
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("workspace.open"), QStringLiteral("app.checkForUpdates")}));
}

TEST(NativeMenus, TitlesComeFromCleanedLabelsOrTheIdItself)
{
    // Cleaning drops the guillemets and the part from the colon on, placeholder included.
    EXPECT_EQ(menuTitleOf(QStringLiteral("«다시 실행: <이름>»")), QStringLiteral("다시 실행"));

    // An id the registry lacks: a registry of one row.
    const ui::VarnelCommandRegistry partial = buildShellCommandsFrom({shellCommandTable()[1]}, [](const QString&) { return true; }, {});
    // Row 1 of the table is editor.save, so that is the one id this registry knows, and it has no
    // handler.
    const QList<NativeMenu> menus = buildNativeShellMenus(partial, {}, true);
    // Item 0 is workspace.open and item 1 a separator, so save is item 2 and saveAll item 3. A
    // registered command keeps its label even when disabled; an unregistered one keeps its place
    // in the menu, with its id as the title.
    const NativeMenuItem& save = menus[0].items[2];
    EXPECT_EQ(save.title, QStringLiteral("저장")) << "registered without a handler";
    EXPECT_FALSE(save.enabled);
    const NativeMenuItem& saveAll = menus[0].items[3];
    EXPECT_EQ(saveAll.title, QStringLiteral("editor.saveAll"));
    EXPECT_FALSE(saveAll.enabled);
    // Without targets the Run menu is start, separator, rerun, stop, which puts rerun at index 2.
    // A target would push it further down.
    EXPECT_EQ(menuTitled(menus, QStringLiteral("Run")).items[2].title, QStringLiteral("run.rerun"));

    const QList<NativeMenu> full = buildNativeShellMenus(workbenchCommands(), {}, true);
    EXPECT_EQ(menuTitled(full, QStringLiteral("Run")).items[2].title, QStringLiteral("다시 실행"));
    EXPECT_EQ(menuTitled(full, QStringLiteral("Run")).items[3].title, QStringLiteral("중지"));
}

TEST(NativeMenus, MenusThatDifferOnlyInATargetsNameAreSentAgain)
{
    NativeShellMenu::resetForTests();
    core::MethodChannelRouter toHost, toApp;
    int sent = 0;
    toHost.setHandler(kNativeMenuChannel, [&](QString, Json) -> QCoro::Task<Json> {
        ++sent;
        co_return Json();
    });
    NativeShellMenu::useRouters(&toHost, &toApp);
    const ui::VarnelCommandRegistry registry = workbenchCommands();
    varnel::testing::runTask(NativeShellMenu::update(buildNativeShellMenus(registry, {target(QStringLiteral("app"), QStringLiteral("app"))}, true)));
    // Both targets have the directory app, so their ids are equal and the title is the sole
    // difference. A comparison by id alone would skip this update and leave the old name in the
    // menu bar.
    varnel::testing::runTask(NativeShellMenu::update(buildNativeShellMenus(registry, {target(QStringLiteral("shop"), QStringLiteral("app"))}, true)));
    EXPECT_EQ(sent, 2);
    // Reset before the local routers go out of scope, since useRouters was given their addresses.
    NativeShellMenu::resetForTests();
}

TEST(NativeShortcutGroups, ListsTheMenusKeysAsLinuxShowsThem)
{
    using Entry = ui::VarnelShortcutEntry;
    // Merges the workbench's extra entries with those taken from the menu items, so titles and
    // enabled flags follow the targets.
    const auto groupsFor = [](const QList<RunTarget>& targets) {
        return nativeShortcutGroups(workbenchExtraShortcutEntries(), buildNativeShellMenus(workbenchCommands(), targets, true));
    };
    const QList<ui::VarnelShortcutGroup> groups = groupsFor({target(QStringLiteral("app"), QStringLiteral("app"))});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].label, QStringLiteral("전체"));
    // The command modifier is shown as Ctrl and option as Alt, so saveAll with command and option
    // on s reads Ctrl+Alt+S. Items with an empty key, such as workspace.close or the target rows,
    // are not listed.
    EXPECT_EQ(groups[0].entries, (QList<Entry>{{true, QStringLiteral("Ctrl+K"), QStringLiteral("명령 검색")},
                                               {true, QStringLiteral("Ctrl+O"), QStringLiteral("폴더 열기…")},
                                               {true, QStringLiteral("Ctrl+,"), QStringLiteral("설정")},
                                               {true, QStringLiteral("Ctrl+E"), QStringLiteral("계정 메뉴")}}));
    EXPECT_EQ(groups[1].label, QStringLiteral("코드"));
    EXPECT_EQ(groups[1].entries, (QList<Entry>{{true, QStringLiteral("Ctrl+S"), QStringLiteral("저장")},
                                               {true, QStringLiteral("Ctrl+Alt+S"), QStringLiteral("모두 저장")},
                                               {true, QStringLiteral("Ctrl+W"), QStringLiteral("탭 닫기")},
                                               {true, QStringLiteral("Ctrl+\\"), QStringLiteral("오른쪽으로 분할")},
                                               {true, QStringLiteral("Ctrl+Shift+E"), QStringLiteral("탐색 보기")},
                                               {true, QStringLiteral("Ctrl+Shift+F"), QStringLiteral("워크스페이스 검색")}}));
    EXPECT_EQ(groups[2].label, QStringLiteral("실행 · 터미널"));
    EXPECT_EQ(groups[2].entries, (QList<Entry>{{true, QStringLiteral("Ctrl+`"), QStringLiteral("터미널 보기")},
                                               {true, QStringLiteral("Ctrl+R"), QStringLiteral("실행: Flutter: app")},
                                               {true, QStringLiteral("Ctrl+Shift+R"), QStringLiteral("다시 실행")},
                                               {true, QStringLiteral("Ctrl+."), QStringLiteral("중지")},
                                               {true, QStringLiteral("Ctrl+Shift+`"), QStringLiteral("새 터미널")}}));

    const QList<ui::VarnelShortcutGroup> withoutTargets = groupsFor({});
    // Without a target the entry keeps its place, but its flag turns false and its title loses the
    // target's name, as the menu item does.
    EXPECT_EQ(withoutTargets[2].entries[1], (Entry{false, QStringLiteral("Ctrl+R"), QStringLiteral("실행")}));
}

TEST(NativeShortcutGroups, EmptyGroupsAreLeftOutAndUnknownModifiersRefused)
{
    const QList<NativeMenu> none;
    // No entries give no groups, not three groups with empty lists.
    EXPECT_TRUE(nativeShortcutGroups({}, none).isEmpty());

    // The item has a key, so its modifiers must be turned into text, and "hyper" has no such text.
    const QList<NativeMenu> odd{NativeMenu{QStringLiteral("File"), {NativeMenuItem{QStringLiteral("x"), QStringLiteral("X"), true, QStringLiteral("x"), {QStringLiteral("hyper")}}}}};
    try {
        nativeShortcutGroups({}, odd);
        // Without this line a call that throws nothing would let the case pass.
        FAIL() << "an unknown modifier was accepted";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("modifier"));
    }
}
