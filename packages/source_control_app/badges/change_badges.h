#pragma once
// Which paths of a workspace carry a change badge: each changed path its own status, and every folder
// above one the compact "contains changes" mark.

#include "ui/file_tree/varnel_change_status.h"
#include "workspace/git/git_status.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace varnel::source_control_app {

struct ChangeBadges {
    // Workspace-relative path of each changed entry to its status.
    QHash<QString, ui::VarnelChangeStatus> statuses;
    // Every folder that holds a changed entry at any depth.
    QSet<QString> folders;

    bool operator==(const ChangeBadges&) const = default;
};

// The status of the same name as the kind.
ui::VarnelChangeStatus changeStatusOf(workspace::GitChangeKind kind);

// Empty for a folder that is not a repository, an unreadable status or a clean tree.
ChangeBadges changeBadgesOf(const workspace::GitStatus& status);

} // namespace varnel::source_control_app
