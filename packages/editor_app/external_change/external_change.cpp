/*
 * Decides what a reported file change means for an open document and which paths the watcher
 * should add or drop. A deletion or move becomes a pending mark without reading the file; a
 * modification is either left to the person or answered by reading the text again. The functions
 * only return outcomes and touch no document, so applying them is up to the caller.
 */
#include "editor_app/external_change/external_change.h"

#include <ostream>

namespace varnel::editor_app {

QString toString(const ExternalChangeOutcome& outcome)
{
    if (const auto* reloaded = std::get_if<ExternalChangeReloaded>(&outcome))
        return QStringLiteral("ExternalChangeReloaded(contentHash: %1)").arg(reloaded->contentHash);
    if (const auto* failed = std::get_if<ExternalChangeReloadFailed>(&outcome))
        return QStringLiteral("ExternalChangeReloadFailed(%1)").arg(failed->message);
    if (const auto* pending = std::get_if<ExternalChangePending>(&outcome))
        return QStringLiteral("ExternalChangePending(%1)").arg(core::enumName(pending->change));
    return QStringLiteral("ExternalChangeNeedsChoice");
}

void PrintTo(const ExternalChangeOutcome& outcome, std::ostream* out) { *out << toString(outcome).toStdString(); }

// With a and b open and b and c watched, c is unwatched and a is watched. The sets are copied
// first because subtract changes the set it is called on.
WatcherSyncPlan watcherSyncPlan(const QSet<QString>& openPathKeys, const QSet<QString>& watchedPathKeys)
{
    return {.toUnwatch = QSet<QString>(watchedPathKeys).subtract(openPathKeys),
            .toWatch = QSet<QString>(openPathKeys).subtract(watchedPathKeys)};
}

// The use case is a plain pointer used across an await, so the caller must keep it alive until the
// task ends.
QCoro::Task<ExternalChangeOutcome> reloadFromDisk(QString pathKey, const core::ReloadDocumentUseCase* reload)
{
    core::DocumentReadResult read;
    read = co_await reload->call(pathKey);
    if (const auto* text = std::get_if<core::DocumentRead>(&read))
        co_return ExternalChangeReloaded{.text = text->text, .contentHash = text->contentHash};
    if (const auto* failed = std::get_if<core::DocumentReadFailed>(&read))
        co_return ExternalChangeReloadFailed{failed->message};
    // What remains is neither text nor a read failure, such as an image, and is reported as a
    // failed reload.
    co_return ExternalChangeReloadFailed{QStringLiteral("이미지는 텍스트 편집기로 다시 읽을 수 없습니다")};
}

QCoro::Task<std::optional<ExternalChangeOutcome>> applyExternalChange(workspace::FileChange change,
                                                                      bool hasUnsavedChanges,
                                                                      const core::ReloadDocumentUseCase* reload)
{
    switch (change.kind) {
    case workspace::FileChangeKind::deleted:
        co_return ExternalChangePending{core::DocumentExternalChange::deleted};
    case workspace::FileChangeKind::moved:
        // The document stays at its path key; following the file is the person's move to make.
        co_return ExternalChangePending{core::DocumentExternalChange::renamed};
    case workspace::FileChangeKind::modified:
        break;
    }
    // The file is not read here, so the edits stay untouched. The flag dates from before the read
    // below, so a caller must check again for edits typed meanwhile.
    if (hasUnsavedChanges)
        co_return ExternalChangeNeedsChoice{};
    ExternalChangeOutcome outcome;
    outcome = co_await reloadFromDisk(change.path, reload);
    co_return outcome;
}

} // namespace varnel::editor_app
