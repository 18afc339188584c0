/*
 * Builds the dialog's groups in two passes: the menus are first flattened into labelled entries
 * that remember their menu title and id, then each entry is routed to a group by those two.
 * Shortcuts that belong to no menu are placed around the routed ones. A separate step turns the
 * finished groups into nested variant maps for the view.
 */
#include "ui/command/varnel_shortcut_groups.h"

#include "ui/command/varnel_native_menu_key.h"

#include <QVariantMap>
#include <ostream>

namespace varnel::ui {

namespace {

// These ids are matched exactly against menu item ids; renaming one in the menus sends its entry
// to the group of its menu title, or to none.
const QString kOpenWorkspace = QStringLiteral("workspace.open");
const QString kTerminal = QStringLiteral("view.terminal");

struct ListedItem {
    QString menuTitle;
    QString id;
    VarnelShortcutEntry entry;
};

VarnelShortcutEntry applicationWide(const QString& label, const QString& key, VarnelKeyPlatform platform)
{
    // Marked enabled unconditionally, since no menu item supplies a state for these shortcuts.
    return {true, VarnelKeyStroke({primaryModifierOf(platform)}, key).labelOn(platform), label};
}

} // namespace

QList<VarnelShortcutGroup> varnelShortcutGroups(const QList<VarnelNativeMenu>& menus, VarnelKeyPlatform platform)
{
    QList<ListedItem> listed;
    for (const VarnelNativeMenu& menu : menus) {
        for (const VarnelNativeMenuItem& item : menu.items) {
            // Skipped before the modifiers are read, so an unknown modifier name on a separator or
            // keyless item does not throw.
            if (item.separator || item.key.isEmpty())
                continue;
            const VarnelKeyStroke stroke = varnelKeyStrokeOfMenuItem(item.modifiers, item.key, platform);
            listed.append({menu.title, item.id, {item.enabled, stroke.labelOn(platform), item.title}});
        }
    }

    // Seeded before the routing loop and extended after it, which fixes the order: command search,
    // opening a workspace, settings, account menu.
    VarnelShortcutGroup all{{applicationWide(QStringLiteral("명령 검색"), QStringLiteral("K"), platform)}, QStringLiteral("전체")};
    VarnelShortcutGroup code{{}, QStringLiteral("코드")};
    VarnelShortcutGroup run{{}, QStringLiteral("실행 · 터미널")};
    for (const ListedItem& item : listed) {
        // Ids are tested before menu titles, so "workspace.open" in the File menu lands in the
        // first group and not in the code group. An item matching no branch is left out of the
        // dialog.
        if (item.id == kOpenWorkspace)
            all.entries.append(item.entry);
        else if (item.id == kTerminal || item.menuTitle == QLatin1String("Run"))
            run.entries.append(item.entry);
        else if (item.menuTitle == QLatin1String("File") || item.menuTitle == QLatin1String("View"))
            code.entries.append(item.entry);
    }
    all.entries.append(applicationWide(QStringLiteral("설정"), QStringLiteral(","), platform));
    all.entries.append(applicationWide(QStringLiteral("계정 메뉴"), QStringLiteral("E"), platform));

    QList<VarnelShortcutGroup> groups;
    // Iterates over pointers so each group can be moved out of its local, which is not read again.
    // The first group has fixed entries, so only the other two can be dropped.
    for (VarnelShortcutGroup* group : {&all, &code, &run}) {
        if (!group->entries.isEmpty())
            groups.append(std::move(*group));
    }
    return groups;
}

QString varnelShortcutsNote() { return QStringLiteral("시스템 메뉴에 등록된 키예요. 흐린 명령은 현재 작업 공간에서 사용할 수 없어요."); }

QVariantList varnelShortcutGroupsForView(const QList<VarnelShortcutGroup>& groups)
{
    // The map keys are the names the view reads, so they must change together with it.
    QVariantList out;
    for (const VarnelShortcutGroup& group : groups) {
        QVariantList entries;
        for (const VarnelShortcutEntry& entry : group.entries)
            entries.append(QVariantMap{{QStringLiteral("enabled"), entry.enabled},
                                       {QStringLiteral("keyLabel"), entry.keyLabel},
                                       {QStringLiteral("label"), entry.label}});
        out.append(QVariantMap{{QStringLiteral("label"), group.label}, {QStringLiteral("entries"), entries}});
    }
    return out;
}

void PrintTo(const VarnelShortcutEntry& entry, std::ostream* out)
{
    *out << "VarnelShortcutEntry(" << (entry.enabled ? "enabled" : "disabled") << ", " << entry.keyLabel.toStdString()
         << ", " << entry.label.toStdString() << ")";
}

} // namespace varnel::ui
