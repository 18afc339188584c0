/*
 * Builds the menu bar's contents from the command registry and derives the shortcut overview from
 * the finished menus, so both show the same keys. The menus are a snapshot: titles and enabled
 * states are read once, and a change in commands, run targets or workspace shows only after a
 * rebuild. The overview sorts items by menu title and item id, so renaming "File", "View" or
 * "Run", or changing an id it tests for, also moves entries between its groups.
 */
#include "shell_app/menu/native_menus.h"

#include "ui/command/varnel_native_menu_key.h"

namespace varnel::shell_app {

namespace {

const QString kCommand = QStringLiteral("command");

// The calls below fill these fields by position, so their order matters. An item given only "s"
// gets the command modifier and needs a workspace.
struct ItemOptions {
    QString key;
    QStringList modifiers{kCommand};
    bool needsWorkspace = true;
    // Replaces the command's label and is shown as it stands, without passing through menuTitleOf.
    std::optional<QString> title;
    // A further condition on top of the command's own state; false disables the item whatever the
    // registry says.
    bool available = true;
};

class ItemBuilder {
public:
    // The registry is held by reference, so a builder must not outlive it.
    ItemBuilder(const ui::VarnelCommandRegistry& registry, bool hasWorkspace) : registry_(registry), hasWorkspace_(hasWorkspace) {}

    bool commandEnabled(const QString& id) const
    {
        const ui::VarnelCommand* command = registry_.lookup(id);
        // VarnelCommand::isEnabled already answers false without a handler.
        return command && command->isEnabled();
    }

    NativeMenuItem item(const QString& id, ItemOptions options = {}) const
    {
        const ui::VarnelCommand* command = registry_.lookup(id);
        // An id the registry does not know still gives an item: its title is the id itself and it
        // is disabled.
        const QString title = options.title ? *options.title : menuTitleOf(command ? command->label() : id);
        // Without a workspace, editor.save is disabled even if its command is enabled, while
        // workspace.open, which passes false for needsWorkspace, follows its command alone.
        const bool enabled = options.available && commandEnabled(id) && (!options.needsWorkspace || hasWorkspace_);
        return NativeMenuItem{id, title, enabled, options.key, options.modifiers};
    }

private:
    const ui::VarnelCommandRegistry& registry_;
    bool hasWorkspace_;
};

QStringList mods(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out.append(QString::fromLatin1(name));
    return out;
}

} // namespace

QString menuTitleOf(const QString& label)
{
    // The quotes go first, so that a placeholder inside them is found as well: "열기: «<이름>»"
    // becomes "열기: <이름>" and then "열기".
    QString out = label;
    out.remove(QStringLiteral("«"));
    out.remove(QStringLiteral("»"));
    out.remove(QStringLiteral(": <이름>"));
    return out;
}

QList<NativeMenu> buildNativeShellMenus(const ui::VarnelCommandRegistry& registry,
                                        const QList<runner::RunTarget>& runTargets, bool hasWorkspace)
{
    const ItemBuilder b(registry, hasWorkspace);
    const NativeMenuItem& separator = NativeMenuItem::separatorItem();

    // Opening is the one entry here that needs no workspace, since it is how a workspace comes
    // about.
    NativeMenu file{QStringLiteral("File"),
                    {b.item(QStringLiteral("workspace.open"), {QStringLiteral("o"), mods({"command"}), false}),
                     separator,
                     b.item(QStringLiteral("editor.save"), {QStringLiteral("s")}),
                     b.item(QStringLiteral("editor.saveAll"), {QStringLiteral("s"), mods({"command", "option"})}),
                     b.item(QStringLiteral("editor.closeTab"), {QStringLiteral("w")}),
                     separator,
                     b.item(QStringLiteral("workspace.close"))},
                    true};

    NativeMenu view{QStringLiteral("View"),
                    {b.item(QStringLiteral("editor.splitRight"), {QStringLiteral("\\")}),
                     separator,
                     b.item(QStringLiteral("view.navigation"), {QStringLiteral("e"), mods({"command", "shift"})}),
                     b.item(QStringLiteral("view.search")),
                     b.item(QStringLiteral("search.workspace"), {QStringLiteral("f"), mods({"command", "shift"})}),
                     b.item(QStringLiteral("view.problems")),
                     b.item(QStringLiteral("view.terminal"), {QStringLiteral("`"), mods({"control"})})}};

    // With the targets "web" and "api" the title is "실행: web", after the first one; both follow as
    // entries of their own.
    const QString runTitle = runTargets.isEmpty() ? QStringLiteral("실행") : QStringLiteral("실행: ") + runTargets.first().label();
    NativeMenu run{QStringLiteral("Run"),
                   {b.item(QStringLiteral("run.start"), {QStringLiteral("r"), mods({"command"}), true, runTitle, !runTargets.isEmpty()})}};
    // Target entries are not looked up in the registry under their own ids, so they all share the
    // state of run.start, worked out once.
    const bool targetsRunnable = b.commandEnabled(QStringLiteral("run.start")) && hasWorkspace;
    // These entries have no key, which also keeps them out of the shortcut overview.
    for (const runner::RunTarget& target : runTargets)
        run.items.append(NativeMenuItem{kRunTargetIdPrefix + target.id(), QStringLiteral("▶ ") + target.label(), targetsRunnable, {}});
    run.items.append(separator);
    run.items.append(b.item(QStringLiteral("run.rerun"), {QStringLiteral("r"), mods({"command", "shift"})}));
    run.items.append(b.item(QStringLiteral("run.stop"), {QStringLiteral(".")}));
    run.items.append(b.item(QStringLiteral("preview.inspect")));
    run.items.append(separator);
    run.items.append(b.item(QStringLiteral("terminal.new"), {QStringLiteral("`"), mods({"control", "shift"})}));
    run.items.append(b.item(QStringLiteral("terminal.closeTab")));

    // The empty key comes first only to reach the third field: the update check works without a
    // workspace.
    NativeMenu app{QStringLiteral("App"), {b.item(QStringLiteral("app.checkForUpdates"), {{}, mods({"command"}), false})}, false, true};

    return {file, view, run, app};
}

// The order counts: nativeShortcutGroups puts the first entry at the head of the general group and
// the others at its end.
QList<ui::VarnelShortcutEntry> workbenchExtraShortcutEntries()
{
    const ui::VarnelKeyPlatform platform = ui::varnelHostKeyPlatform();
    const auto entry = [&](const QString& label, const QString& key) {
        // The leading true marks the entry as enabled; these shortcuts are not tied to a command's
        // state here.
        return ui::VarnelShortcutEntry{true, ui::varnelKeyStrokeOfMenuItem({kCommand}, key, platform).labelOn(platform), label};
    };
    return {entry(QStringLiteral("명령 검색"), QStringLiteral("K")), entry(QStringLiteral("설정"), QStringLiteral(",")),
            entry(QStringLiteral("계정 메뉴"), QStringLiteral("E"))};
}

QList<ui::VarnelShortcutGroup> nativeShortcutGroups(const QList<ui::VarnelShortcutEntry>& extra, const QList<NativeMenu>& menus)
{
    const ui::VarnelKeyPlatform platform = ui::varnelHostKeyPlatform();
    // Keeps the menu title and id beside each entry, because the entry itself does not hold them
    // and the grouping below needs both.
    struct Listed {
        QString menuTitle;
        QString id;
        ui::VarnelShortcutEntry entry;
    };
    QList<Listed> listed;
    for (const NativeMenu& menu : menus) {
        for (const NativeMenuItem& item : menu.items) {
            // An item without a key, such as view.search, has no shortcut to show. A disabled item
            // with a key stays listed, marked as disabled.
            if (item.separator || item.key.isEmpty())
                continue;
            const QString keyLabel = ui::varnelKeyStrokeOfMenuItem(item.modifiers, item.key, platform).labelOn(platform);
            listed.append({menu.title, item.id, {item.enabled, keyLabel, item.title}});
        }
    }

    ui::VarnelShortcutGroup all{{}, QStringLiteral("전체")};
    ui::VarnelShortcutGroup code{{}, QStringLiteral("코드")};
    ui::VarnelShortcutGroup runGroup{{}, QStringLiteral("실행 · 터미널")};
    // With the three workbench extras and the menus built above, the general group reads: command
    // search, open workspace, settings, account menu.
    if (!extra.isEmpty())
        all.entries.append(extra.first());
    for (const Listed& item : listed) {
        // The tests run from the special ids to the whole menus. workspace.open must come before
        // the File test and view.terminal before the View test, or both would land in the code
        // group. Items of menus with other titles are left out.
        if (item.id == QLatin1String("workspace.open"))
            all.entries.append(item.entry);
        else if (item.menuTitle == QLatin1String("Run") || item.id == QLatin1String("view.terminal"))
            runGroup.entries.append(item.entry);
        else if (item.menuTitle == QLatin1String("File") || item.menuTitle == QLatin1String("View"))
            code.entries.append(item.entry);
    }
    // Starts at 1 because the first extra is already in place; with no extras the loop does not
    // run.
    for (qsizetype i = 1; i < extra.size(); ++i)
        all.entries.append(extra[i]);

    QList<ui::VarnelShortcutGroup> groups;
    // The fixed order of this list is the order of the groups in the result, and a group without
    // entries is dropped. Pointers let each local group be moved out instead of copied.
    for (ui::VarnelShortcutGroup* group : {&all, &code, &runGroup}) {
        if (!group->entries.isEmpty())
            groups.append(std::move(*group));
    }
    return groups;
}

} // namespace varnel::shell_app
