#pragma once
// The project-name button and its switcher menu, decided without a window: the avatar letter, sizes
// and key by where it sits, the tooltip, and the menu's rows. Picking any project row calls the pick
// function with its path, the current one included, so the workbench decides what a re-pick means.

#include <QList>
#include <QString>

#include <functional>

namespace varnel::shell_app {

struct VarnelProjectRecord {
    QString name;
    QString path;

    bool operator==(const VarnelProjectRecord&) const = default;
};

struct VarnelWorkspaceIdentityInputs {
    QString name;
    // Absent for a window without a workspace folder.
    QString currentPath;
    QList<VarnelProjectRecord> projects;
    std::function<void(const QString& path)> onPick;
    std::function<void()> onAdd;
    bool inSidebar = false;
};

struct VarnelIdentityMenuRow {
    enum class Kind { project, divider, add };
    Kind kind = Kind::project;
    QString label;
    // "선택됨" on the current project's row, empty elsewhere.
    QString trailing;
    QString path;

    bool operator==(const VarnelIdentityMenuRow&) const = default;
};

struct VarnelWorkspaceIdentityPlan {
    QString key;
    QString avatarText;
    double avatarSize = 0;
    double height = 0;
    bool chevron = false;
    QString tooltip;
    QList<VarnelIdentityMenuRow> menu;
};

// The first user-perceived character of text, or "?" when it is empty: a Hangul syllable typed as
// jamo or an emoji with modifiers stays whole.
QString varnelAvatarLetter(const QString& text);
// "선택됨": what the current project's row trails.
QString varnelCurrentProjectMark();

VarnelWorkspaceIdentityPlan planVarnelWorkspaceIdentity(const VarnelWorkspaceIdentityInputs& inputs);
// Runs a menu row's action.
void activateVarnelIdentityRow(const VarnelWorkspaceIdentityInputs& inputs, const VarnelIdentityMenuRow& row);

} // namespace varnel::shell_app
