#include "source_control_app/badges/change_badges.h"

namespace varnel::source_control_app {

ui::VarnelChangeStatus changeStatusOf(workspace::GitChangeKind kind)
{
    switch (kind) {
    case workspace::GitChangeKind::modified: return ui::VarnelChangeStatus::modified;
    case workspace::GitChangeKind::added: return ui::VarnelChangeStatus::added;
    case workspace::GitChangeKind::deleted: return ui::VarnelChangeStatus::deleted;
    case workspace::GitChangeKind::untracked: return ui::VarnelChangeStatus::untracked;
    case workspace::GitChangeKind::conflicted: return ui::VarnelChangeStatus::conflicted;
    }
    return ui::VarnelChangeStatus::modified;
}

ChangeBadges changeBadgesOf(const workspace::GitStatus& status)
{
    ChangeBadges badges;
    const auto* changes = std::get_if<workspace::GitStatusChanges>(&status);
    if (changes == nullptr)
        return badges;
    for (const workspace::GitStatusEntry& entry : changes->entries) {
        badges.statuses.insert(entry.path, changeStatusOf(entry.kind));
        // Walking upwards, a folder already marked means every folder above it is marked too, so the
        // walk over a large tree of changes stays near one step per entry.
        for (qsizetype slash = entry.path.lastIndexOf(u'/'); slash > 0; slash = entry.path.lastIndexOf(u'/', slash - 1)) {
            const QString folder = entry.path.left(slash);
            if (badges.folders.contains(folder))
                break;
            badges.folders.insert(folder);
        }
    }
    return badges;
}

} // namespace varnel::source_control_app
