/*
 * Files histories with the time they came in and hands each out at most once. Filing again under
 * the same key replaces the entry and restarts its age.
 */
#include "editor/webeditor/varnel_monaco_history_mailbox.h"

namespace varnel::editor {

std::optional<VarnelMonacoHistory> VarnelMonacoHistoryMailbox::take(std::optional<qint64> scope, const QString& path)
{
    std::optional<Entry> found;
    if (const auto own = forSurface_.find({scope, path}); own != forSurface_.end()) {
        found = std::move(own->second);
        forSurface_.erase(own);
    } else if (const auto any = forAnySurface_.find(path); any != forAnySurface_.end()) {
        found = std::move(any->second);
        forAnySurface_.erase(any);
    }
    // The entry is already removed, so an expired one is discarded for good. Exactly ten seconds
    // still counts as fresh. An expired entry of the surface's own does not fall back to one for
    // any surface.
    if (!found || clock_->now() - found->filed > kMaximumAge)
        return std::nullopt;
    return std::move(found->history);
}

void VarnelMonacoHistoryMailbox::putForAnySurface(const QString& path, VarnelMonacoHistory history)
{
    forAnySurface_.insert_or_assign(path, Entry{std::move(history), clock_->now()});
}

void VarnelMonacoHistoryMailbox::dropForAnySurface(const QString& path)
{
    forAnySurface_.erase(path);
}

void VarnelMonacoHistoryMailbox::putForSurface(std::optional<qint64> scope, const QString& path, VarnelMonacoHistory history)
{
    forSurface_.insert_or_assign({scope, path}, Entry{std::move(history), clock_->now()});
}

} // namespace varnel::editor
