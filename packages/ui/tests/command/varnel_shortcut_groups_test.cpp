// The shortcuts dialog's groups from the native menus: which items each group takes and in what
// order, the labels on Linux and on macOS, and what is left out.

#include "ui/command/varnel_shortcut_groups.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Feeds one set of native menus through varnelShortcutGroups and checks the groups that come out
// for each platform. The groups do not mirror the menus: items from File and View meet in one
// group, and View's terminal item joins the Run items. The first group mixes one menu item with
// entries that no menu supplies. The last test passes the same groups on to the view conversion
// and reads them back as variant maps. Tests address groups and entries by index, so the order of
// the menus here matters to them.
QList<VarnelNativeMenu> shortcutMenus()
{
    // Each item gives id, label, key, modifiers, enabled and separator, in that order. The set
    // includes a separator, an item without a key and two disabled items, so that leaving out and
    // keeping can both be checked.
    return {
            {"File",
             {{"workspace.new", "새 작업 공간", "n", {"command", "shift"}, true, false},
              {"workspace.open", "작업 공간 열기", "o", {"command"}, true, false},
              {"", "", "", {}, true, true},
              {"editor.save", "저장", "s", {"command"}, false, false},
              {"editor.revert", "되돌리기", "", {}, true, false}}},
            {"Edit", {{"edit.find", "찾기", "f", {"command"}, true, false}}},
            {"View",
             {{"view.terminal", "터미널", "`", {"control"}, true, false},
              {"view.sidebar", "사이드바", "b", {"command"}, true, false}}},
            {"Run", {{"run.start", "실행", "r", {"command"}, true, false}, {"run.stop", "중지", ".", {"command"}, false, false}}},
    };
}

// Joins label and key with a space, so one list comparison checks content, order and length
// together.
QStringList labelsOf(const VarnelShortcutGroup& group)
{
    QStringList out;
    for (const VarnelShortcutEntry& entry : group.entries)
        out.append(entry.label + " " + entry.keyLabel);
    return out;
}

TEST(VarnelShortcutGroups, GroupsTheMenusItemsWithWordedKeysOnLinux)
{
    const QList<VarnelShortcutGroup> groups = varnelShortcutGroups(shortcutMenus(), VarnelKeyPlatform::windows);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].label, "전체");
    // Only the second entry comes from the menus (workspace.open); the other three are added
    // whatever the menus hold.
    EXPECT_EQ(labelsOf(groups[0]), QStringList({"명령 검색 Ctrl+K", "작업 공간 열기 Ctrl+O", "설정 Ctrl+,", "계정 메뉴 Ctrl+E"}));
    EXPECT_EQ(groups[1].label, "코드");
    // Edit's items belong to no group; an item without a key and a separator are never listed.
    EXPECT_EQ(labelsOf(groups[1]), QStringList({"새 작업 공간 Ctrl+Shift+N", "저장 Ctrl+S", "사이드바 Ctrl+B"}));
    EXPECT_EQ(groups[2].label, "실행 · 터미널");
    EXPECT_EQ(labelsOf(groups[2]), QStringList({"터미널 Ctrl+`", "실행 Ctrl+R", "중지 Ctrl+."}));
    // The item's enabled flag is kept; the application-wide entries are always enabled.
    EXPECT_FALSE(groups[1].entries[1].enabled);
    EXPECT_FALSE(groups[2].entries[2].enabled);
    for (const VarnelShortcutEntry& entry : groups[0].entries)
        EXPECT_TRUE(entry.enabled) << entry.label.toStdString();
}

TEST(VarnelShortcutGroups, UsesTheGlyphLabelsOnMacos)
{
    const QList<VarnelShortcutGroup> groups = varnelShortcutGroups(shortcutMenus(), VarnelKeyPlatform::macos);
    EXPECT_EQ(labelsOf(groups[0]), QStringList({"명령 검색 ⌘K", "작업 공간 열기 ⌘O", "설정 ⌘,", "계정 메뉴 ⌘E"}));
    // "control" stays ⌃ on macOS while "command" becomes ⌘; with worded labels both read Ctrl.
    EXPECT_EQ(groups[2].entries[0].keyLabel, "⌃`");
}

TEST(VarnelShortcutGroups, DropsGroupsLeftWithoutEntries)
{
    // The Run item has no key and Edit belongs to no group, so the code and run groups end up
    // empty and are dropped. The first group stays with three entries instead of four, since
    // workspace.open is absent.
    const QList<VarnelNativeMenu> menus = {{"Run", {{"run.start", "실행", "", {}, true, false}}},
                                           {"Edit", {{"edit.find", "찾기", "f", {"command"}, true, false}}}};
    const QList<VarnelShortcutGroup> groups = varnelShortcutGroups(menus, VarnelKeyPlatform::windows);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(labelsOf(groups[0]), QStringList({"명령 검색 Ctrl+K", "설정 Ctrl+,", "계정 메뉴 Ctrl+E"}));
}

TEST(VarnelShortcutGroups, RefusesAnItemWithAnUnknownModifier)
{
    // The item has a key, so its modifiers have to be read. The error reaches the caller instead
    // of the item being quietly skipped.
    const QList<VarnelNativeMenu> menus = {{"File", {{"x", "x", "x", {"fn"}, true, false}}}};
    EXPECT_THROW(varnelShortcutGroups(menus, VarnelKeyPlatform::windows), InvalidArgumentError);
}

TEST(VarnelShortcutGroups, HandsTheViewMapsOfTheSameValues)
{
    const QVariantList view = varnelShortcutGroupsForView(varnelShortcutGroups(shortcutMenus(), VarnelKeyPlatform::windows));
    ASSERT_EQ(view.size(), 3);
    // Indexes 1 and 1 reach the same save entry as groups[1].entries[1] above, disabled flag
    // included.
    const QVariantMap code = view[1].toMap();
    EXPECT_EQ(code["label"].toString(), "코드");
    const QVariantMap save = code["entries"].toList()[1].toMap();
    EXPECT_EQ(save["label"].toString(), "저장");
    EXPECT_EQ(save["keyLabel"].toString(), "Ctrl+S");
    EXPECT_FALSE(save["enabled"].toBool());
}

} // namespace
} // namespace varnel::ui
