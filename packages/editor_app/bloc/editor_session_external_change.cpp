// The session's side of files changed behind it: watcher reports, the banner's reload and
// keep-my-edits, and how an outcome lands on the document and its entry.

#include "editor_app/bloc/editor_session_bloc.h"

namespace varnel::editor_app {

QCoro::Task<void> EditorSessionBloc::onExternalChange(workspace::FileChange change)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString pathKey = change.path;
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    if (!document)
        co_return;
    const std::shared_ptr<const core::ReloadDocumentUseCase> reload = reloadUseCase_;

    if (change.kind == workspace::FileChangeKind::modified && document->hasUnsavedChanges()) {
        core::DocumentReadResult read;
        read = co_await reload->call(pathKey);
        if (!guard.alive() || !stillHolds(pathKey, document))
            co_return;
        // The file holds what the edits were based on (a touch, or restored): nothing to show.
        const auto* text = std::get_if<core::DocumentRead>(&read);
        if (text && text->contentHash == document->buffer().diskHash
            && document->buffer().externalChange == core::DocumentExternalChange::none)
            co_return;
    }

    const bool unsaved = document->hasUnsavedChanges();
    std::optional<ExternalChangeOutcome> outcome;
    outcome = co_await applyExternalChange(change, unsaved, reload.get());
    if (!outcome || !guard.alive() || !stillHolds(pathKey, document))
        co_return;

    if (const auto* reloaded = std::get_if<ExternalChangeReloaded>(&*outcome)) {
        if (reloaded->contentHash == document->buffer().diskHash
            && document->buffer().externalChange == core::DocumentExternalChange::none)
            co_return;
        // Typed into while the file was read: the reload would take those edits away.
        if (document->hasUnsavedChanges()) {
            applyOutcome(pathKey, ExternalChangeNeedsChoice{});
            co_return;
        }
    }
    applyOutcome(pathKey, *outcome);
}

QCoro::Task<void> EditorSessionBloc::onReload(QString pathKey)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    if (!document)
        co_return;
    const std::shared_ptr<const core::ReloadDocumentUseCase> reload = reloadUseCase_;
    ExternalChangeOutcome outcome;
    outcome = co_await reloadFromDisk(pathKey, reload.get());
    if (guard.alive() && stillHolds(pathKey, document))
        applyOutcome(pathKey, outcome);
}

QCoro::Task<void> EditorSessionBloc::onKeepMyEdits(QString pathKey)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    if (!document)
        co_return;
    // The edits are now based on what the disk holds at this moment, so the next save writes them
    // instead of being refused for a change the person has already seen.
    const std::shared_ptr<const core::ReloadDocumentUseCase> reload = reloadUseCase_;
    core::DocumentReadResult read;
    read = co_await reload->call(pathKey);
    if (!guard.alive() || !stillHolds(pathKey, document))
        co_return;
    std::optional<QString> base;
    if (const auto* text = std::get_if<core::DocumentRead>(&read))
        base = text->contentHash;
    else if (const auto* failed = std::get_if<core::DocumentReadFailed>(&read);
             failed && failed->refusal == core::DocumentReadRefusal::notFound)
        base = QString(); // gone: the next save creates the file
    // Any other read failure keeps the old base: a save stays refused rather than overwrite unseen.
    withoutSync([&] {
        if (base)
            document->adoptDiskHash(*base);
        document->markExternalChange(core::DocumentExternalChange::none);
    });
    publish(summarise({.clearReloadFailureOf = pathKey}));
}

void EditorSessionBloc::applyOutcome(const QString& pathKey, const ExternalChangeOutcome& outcome)
{
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    if (!document)
        return;
    if (const auto* reloaded = std::get_if<ExternalChangeReloaded>(&outcome)) {
        withoutSync([&] { document->replaceWithDiskContent(reloaded->contentHash, reloaded->text); });
        publish(summarise({.clearReloadFailureOf = pathKey}));
    } else if (const auto* failed = std::get_if<ExternalChangeReloadFailed>(&outcome)) {
        withoutSync([&] { document->markExternalChange(core::DocumentExternalChange::modified); });
        publish(summarise({.reloadFailure = std::pair(pathKey, failed->message)}));
    } else if (const auto* pending = std::get_if<ExternalChangePending>(&outcome)) {
        withoutSync([&] { document->markExternalChange(pending->change); });
        publish(summarise({}));
    } else {
        withoutSync([&] { document->markExternalChange(core::DocumentExternalChange::modified); });
        publish(summarise({}));
    }
}

} // namespace varnel::editor_app
