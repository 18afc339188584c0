#pragma once
// What the shortcuts dialog lists, built from the native menus and the three application-wide
// shortcuts: "전체" (command search, opening a workspace, settings, the account menu), "코드" (the
// File and View menus) and "실행 · 터미널" (the Run menu and the terminal), empty groups dropped.

#include "ui/command/varnel_key_stroke.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <iosfwd>

namespace varnel::ui {

struct VarnelNativeMenuItem {
    QString id;
    QString title;
    // Empty: the item has no key.
    QString key;
    QStringList modifiers;
    bool enabled = true;
    bool separator = false;
};

struct VarnelNativeMenu {
    QString title;
    QList<VarnelNativeMenuItem> items;
};

struct VarnelShortcutEntry {
    // Whether the command can run in the current workspace.
    bool enabled = true;
    QString keyLabel;
    QString label;

    bool operator==(const VarnelShortcutEntry&) const = default;
};

struct VarnelShortcutGroup {
    QList<VarnelShortcutEntry> entries;
    QString label;

    bool operator==(const VarnelShortcutGroup&) const = default;
};

// The groups in display order, each key labelled as `platform` shows it. Throws InvalidArgumentError
// naming "modifier" for an item with an unknown modifier name.
QList<VarnelShortcutGroup> varnelShortcutGroups(const QList<VarnelNativeMenu>& menus, VarnelKeyPlatform platform);
// "시스템 메뉴에 등록된 키예요. 흐린 명령은 현재 작업 공간에서 사용할 수 없어요."
QString varnelShortcutsNote();
// The groups as the dialog's `groups` takes them: maps of `label` and `entries` (maps of `enabled`,
// `keyLabel` and `label`).
QVariantList varnelShortcutGroupsForView(const QList<VarnelShortcutGroup>& groups);

void PrintTo(const VarnelShortcutEntry& entry, std::ostream* out);

} // namespace varnel::ui
