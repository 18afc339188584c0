/*
 * Turns requests about tabs and documents into successive session states. Events that only touch
 * the layout copy the current state with a new layout, while changes to documents go through
 * `summarise`, which rebuilds the entries from the registry and the previous state and fits the
 * layout to them. Both ways end in `publish`, which stores the state and signals it. Opens, saves
 * and renames are coroutines: they take a lifetime guard before they wait and ask it first when
 * they resume, since the members may be gone by then. The recency list `mru_` is kept beside the
 * state and is updated before the state that goes with it is published.
 */
#include "editor_app/bloc/editor_session_bloc.h"

#include "editor/buffer/open_document_outcome.h"
#include "editor/lsp/varnel_language_id.h"

#include <QDir>
#include <QSet>

namespace varnel::editor_app {

namespace {

EditorTabId fileTabOf(const QString& pathKey) { return EditorFileTabId{pathKey}; }

// "src/ui/a.txt" gives "a.txt"; a key without a slash comes back whole.
QString lastSegmentOf(const QString& pathKey) { return pathKey.section(QLatin1Char('/'), -1); }

} // namespace

EditorSessionBloc::EditorSessionBloc(editor::DocumentBufferRegistry* registry, core::HumanDocumentPort& writer,
                                     QObject* parent)
    : QObject(parent),
      registry_(registry),
      openUseCase_(std::make_shared<const core::OpenDocumentUseCase>(writer)),
      saveUseCase_(std::make_shared<const core::SaveDocumentUseCase>(writer)),
      reloadUseCase_(std::make_shared<const core::ReloadDocumentUseCase>(writer))
{
    // The connection is kept so that `close` can cut it. Nothing is summarised here, so documents
    // already in the registry first appear with its next notification or the next `summarise`.
    registryConnection_ =
        connect(registry, &editor::DocumentBufferRegistry::changed, this, &EditorSessionBloc::syncFromRegistry);
}

EditorSessionBloc::~EditorSessionBloc()
{
    // Waiting work checks this before it touches the bloc again.
    lifetime_.end();
}

void EditorSessionBloc::add(const EditorSessionEvent& event)
{
    // After `close` events are dropped without an answer, so no new read or save starts.
    if (closed_)
        return;
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, OpenDocumentRequested>) {
                // The display name goes first and the path key second; both are QString, so the
                // compiler would not notice a swap. The coroutines take their arguments by value
                // because the event is only a reference and may be gone when they resume.
                detach(openFromEvent(openDocument(e.displayName, e.pathKey)), QStringLiteral("opening a document"));
            } else if constexpr (std::is_same_v<E, CloseDocumentRequested>) {
                onClose(e);
            } else if constexpr (std::is_same_v<E, ReloadDocumentRequested>) {
                detach(onReload(e.pathKey), QStringLiteral("reloading a document"));
            } else if constexpr (std::is_same_v<E, ActivateTabRequested>) {
                onActivate(e);
            } else if constexpr (std::is_same_v<E, MoveTabRequested>) {
                onMove(e);
            } else if constexpr (std::is_same_v<E, SplitTabRequested>) {
                onSplit(e);
            } else if constexpr (std::is_same_v<E, ActivateGroupRequested>) {
                onActivateGroup(e);
            } else if constexpr (std::is_same_v<E, OpenToolTabRequested>) {
                onOpenTool(e);
            } else if constexpr (std::is_same_v<E, CloseToolTabRequested>) {
                onCloseTool(e);
            } else if constexpr (std::is_same_v<E, ExternalChangeDetected>) {
                detach(onExternalChange(e.change), QStringLiteral("taking an outside change of a document"));
            } else {
                // The last branch names its type, so a new event added to the variant without a
                // branch of its own fails to compile instead of being handled as this one.
                static_assert(std::is_same_v<E, KeepMyEditsRequested>);
                detach(onKeepMyEdits(e.pathKey), QStringLiteral("keeping the edits of a document"));
            }
        },
        event);
}

bool EditorSessionBloc::hasUnsavedChanges(const QString& pathKey) const
{
    // `registry_` is a QPointer and turns null when the registry is destroyed, hence the check
    // before each use.
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    return document && document->hasUnsavedChanges();
}

// ---- publishing and summarising ----

void EditorSessionBloc::publish(EditorSessionState next)
{
    if (closed_ || next == state_)
        return;
    // Stored before the signal, so a slot that reads `state()` sees the new value. A slot may also
    // send another event from inside the signal and replace the state again, so keep publishing
    // the last step of a handler.
    state_ = std::move(next);
    emit stateChanged();
}

void EditorSessionBloc::syncFromRegistry()
{
    // A notification that arrives during a pause is dropped, not queued; whoever paused has to
    // publish a summary afterwards.
    if (!closed_ && syncPaused_ == 0)
        publish(summarise({}));
}

void EditorSessionBloc::withoutSync(const std::function<void()>& change)
{
    // A counter rather than a flag, so that nested calls work: 0, 1, 2, back to 1, and the sync
    // resumes only at 0. The destructor of `resume` counts down even when `change` throws.
    ++syncPaused_;
    struct Resume {
        int& paused;
        ~Resume() { --paused; }
    } resume{syncPaused_};
    change();
}

bool EditorSessionBloc::stillHolds(const QString& pathKey, const std::shared_ptr<editor::EditorDocument>& document) const
{
    // Compares the object and not just the key: a document closed and opened again during a wait
    // sits under the same key as a new object, and an outcome meant for the old one must not reach
    // it. `document` must not be null, or a key missing from the registry would count as held.
    return !closed_ && registry_ && registry_->find(pathKey) == document;
}

EditorDocumentSummary EditorSessionBloc::merge(const std::optional<EditorDocumentSummary>& entry,
                                               const core::DocumentBuffer& buffer, const Summarise& options) const
{
    const QString displayName = buffer.label.value_or(buffer.path);
    // An entry seen before is the base, so its earlier save and reload failures carry over; a
    // document new to the session starts with none.
    const EditorDocumentSummary base = entry.value_or(EditorDocumentSummary{.pathKey = buffer.path, .displayName = displayName});
    // A failure is a pair of path key and message, and only the entry with that key takes it. The
    // other entries get no message here and so keep what they had.
    const auto messageFor = [&buffer](const std::optional<std::pair<QString, QString>>& failure) -> std::optional<QString> {
        if (failure && failure->first == buffer.path)
            return failure->second;
        return std::nullopt;
    };
    // An unset option equals no path, so nothing is cleared by default. With `clearSaveFailureOf`
    // "a.txt", the entry "a.txt" loses its save failure and "b.txt" keeps its own.
    return base.copyWith({.clearReloadFailure = options.clearReloadFailureOf == buffer.path,
                          .clearSaveFailure = options.clearSaveFailureOf == buffer.path,
                          .displayName = displayName,
                          .reloadFailure = messageFor(options.reloadFailure),
                          .saveFailure = messageFor(options.saveFailure)});
}

EditorSessionState EditorSessionBloc::summarise(const Summarise& options) const
{
    // Indexes the current entries by key, because the registry knows nothing of the failures
    // recorded on them.
    QHash<QString, EditorDocumentSummary> previous;
    for (const EditorDocumentSummary& entry : state_.openDocuments())
        previous.insert(entry.pathKey, entry);

    QList<EditorDocumentSummary> entries;
    QSet<QString> registered;
    QList<QString> dirty;
    QList<QString> pending;
    if (registry_) {
        for (const core::DocumentBuffer& buffer : registry_->buffers()) {
            registered.insert(buffer.path);
            if (buffer.externalChange != core::DocumentExternalChange::none)
                pending.append(buffer.path);
            // The key is already in `registered` at this point, so the loop over the old entries
            // below cannot bring a dropped document back.
            if (buffer.path == options.dropped)
                continue;
            const auto found = previous.constFind(buffer.path);
            entries.append(merge(found == previous.constEnd() ? std::nullopt : std::optional(*found), buffer, options));
        }
        dirty = registry_->dirtyPathKeys();
    }
    // Entries without a document: an image or a failed open stays until its tab closes.
    for (const EditorDocumentSummary& entry : state_.openDocuments()) {
        // If "a.txt" has left the registry and has neither image nor open failure, its old entry
        // ends here, while "b.png" with an image path goes on. An entry with the key of `extra` is
        // skipped because `extra` replaces it.
        if (registered.contains(entry.pathKey) || (!entry.imagePath && !entry.openFailure) || entry.pathKey == options.dropped
            || (options.extra && entry.pathKey == options.extra->pathKey))
            continue;
        // `renamedPreviews` is keyed by the old path; an entry that was not renamed falls back to
        // itself.
        entries.append(options.renamedPreviews.value(entry.pathKey, entry));
    }
    // A registered document wins over `extra`, so one key never gets two entries from here.
    if (options.extra && !registered.contains(options.extra->pathKey))
        entries.append(*options.extra);

    const EditorLayout layout = options.layout.value_or(state_.layout());
    QList<EditorTabId> wanted;
    for (const EditorDocumentSummary& entry : entries)
        wanted.append(fileTabOf(entry.pathKey));
    // Tool tabs have no document entry, so they are taken from the current state; otherwise the
    // layout would be reconciled with a list that lacks them.
    for (const EditorTabId& tab : state_.tabIds())
        if (std::holds_alternative<EditorToolTabId>(tab))
            wanted.append(tab);
    return EditorSessionState(entries, layout.reconcile(wanted), dirty, pending);
}

EditorSessionState EditorSessionBloc::opened(const EditorSessionState& state, const QString& pathKey,
                                             bool preferExisting) const
{
    const EditorTabId tab = fileTabOf(pathKey);
    // `preferExisting` matters only when some group already holds the tab; without one both cases
    // go on to `open`.
    if (preferExisting && state.layout().groupOf(tab))
        return state.copyWith(state.layout().activate(tab));
    return state.copyWith(state.layout().open(tab));
}

// ---- direct operations ----

QCoro::Task<void> EditorSessionBloc::openFromEvent(QCoro::Task<bool> opening)
{
    co_await std::move(opening);
}

QCoro::Task<bool> EditorSessionBloc::openDocument(QString displayName, QString pathKey)
{
    return openDocument(std::move(displayName), std::move(pathKey), OpenOptions{});
}

QCoro::Task<bool> EditorSessionBloc::openDocument(QString displayName, QString pathKey, OpenOptions options)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Taking a new number outdates any open still waiting: if one open holds 5 and a second takes
    // 6, the first finds itself overtaken when its read returns, even if it returns last.
    // Activating a tab or group and opening the tool tab take a number for the same reason.
    const quint64 generation = openGeneration_.next();
    const qint64 activeGroup = state_.layout().activeGroupId();
    const std::function<bool()> callerCurrent = options.isCurrent;
    // The guard has to be asked first: the rest reads members through `this`, and the short
    // circuit keeps them untouched once the bloc is gone. The open also lapses when another group
    // has become active, since its tab was meant for the group active at the start.
    const std::function<bool()> current = [this, guard, generation, activeGroup, callerCurrent] {
        return guard.alive() && !closed_ && openGeneration_.isCurrent(generation)
               && state_.layout().activeGroupId() == activeGroup && (!callerCurrent || callerCurrent());
    };
    if (!current())
        co_return false;

    // Held here so the read can finish even when the bloc goes meanwhile.
    const std::shared_ptr<const core::OpenDocumentUseCase> useCase = openUseCase_;
    editor::OpenDocumentRequest request{.displayName = displayName,
                                        .isCurrent = current,
                                        .languageId = editor::varnelLanguageIdOf(displayName),
                                        .openDocument = useCase.get(),
                                        .pathKey = pathKey,
                                        .registry = registry_.data()};
    editor::OpenDocumentOutcome outcome;
    outcome = co_await editor::openDocumentInto(std::move(request));
    // Nothing of the bloc may be touched between the wait and this check.
    if (!current())
        co_return false;

    const EditorTabId tab = fileTabOf(pathKey);
    if (const auto* image = std::get_if<editor::DocumentImageOpened>(&outcome)) {
        mru_.touch(tab);
        // An image gets no document in the registry, so its entry is handed in as `extra`; later
        // summaries keep it because it has an image path.
        const EditorSessionState summary = summarise(
            {.extra = EditorDocumentSummary{.pathKey = pathKey, .displayName = displayName, .imagePath = image->absolutePath}});
        publish(opened(summary, pathKey, options.preferExisting));
        co_return true;
    }
    // A failed open still gets a tab, which explains the failure, but answers false because no
    // content is shown.
    if (const auto* failed = std::get_if<editor::DocumentOpenFailed>(&outcome)) {
        mru_.touch(tab);
        const EditorSessionState summary = summarise(
            {.extra = EditorDocumentSummary{.pathKey = pathKey, .displayName = displayName, .openFailure = failed->message}});
        publish(opened(summary, pathKey, options.preferExisting));
        co_return false;
    }
    if (const auto* document = std::get_if<editor::DocumentOpened>(&outcome)) {
        mru_.touch(tab);
        // `revealAt` takes the column before the line; both are int, so a swap would compile.
        if (options.reveal)
            document->document->revealAt(options.reveal->column, options.reveal->line);
        // No `extra` is needed: the document is in the registry, and merging it also removes an
        // open failure left by an earlier try.
        publish(opened(summarise({}), pathKey, options.preferExisting));
        co_return true;
    }
    co_return false;
}

QCoro::Task<core::HumanWriteResult> EditorSessionBloc::saveDocument(QString pathKey)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(pathKey) : nullptr;
    if (!document)
        co_return core::HumanWriteFailed{core::HumanWriteRefusal::invalidPath, QStringLiteral("열려 있지 않은 문서입니다")};

    // The text is fixed before the wait, because typing goes on during the write. If "ab" is
    // written and the document reads "abc" by the time the write ends, `markSavedAs` is still told
    // "ab", the text that matches the new hash.
    const QString text = document->text();
    const QByteArray bytes = text.toUtf8();
    // An empty base means the file was gone when the edits were kept: the save creates it anew.
    const QString diskHash = document->buffer().diskHash;
    const std::optional<QString> expected = diskHash.isEmpty() ? std::nullopt : std::optional(diskHash);
    const std::shared_ptr<const core::SaveDocumentUseCase> useCase = saveUseCase_;
    core::HumanWriteResult result;
    result = co_await useCase->call(pathKey, bytes, expected);
    // The file may have been written even though the bloc or the document is gone, so the caller
    // still gets the result; only the bookkeeping is skipped.
    if (!guard.alive() || !stillHolds(pathKey, document))
        co_return result;

    if (const auto* applied = std::get_if<core::HumanWriteApplied>(&result)) {
        // Without the pause, a notification from the document could publish a state that still
        // shows the old save failure. The summary below shows the new hash and the cleared failure
        // together.
        withoutSync([&] { document->markSavedAs(applied->contentHash, text); });
        publish(summarise({.clearSaveFailureOf = pathKey}));
    } else {
        // Expects the result to be either applied or failed; `std::get` throws on anything else.
        // The document keeps its text and its old base, so the save can be tried again.
        publish(summarise({.saveFailure = std::pair(pathKey, std::get<core::HumanWriteFailed>(result).message)}));
    }
    co_return result;
}

QCoro::Task<void> EditorSessionBloc::followRename(QString oldPath, QString newPath)
{
    const LifetimeGuard guard = lifetime_.guard();
    struct Rename {
        QString oldKey;
        QString newKey;
        core::DocumentReadResult read;
    };
    QList<Rename> renames;
    // The added slash keeps siblings out: renaming "src" to "lib" takes "src/a.txt" but not
    // "src2/a.txt". The part after the old path is "/a.txt", which gives "lib/a.txt"; for the
    // renamed file itself that part is empty and the new key is `newPath`.
    for (const EditorDocumentSummary& entry : state_.openDocuments())
        if (entry.pathKey == oldPath || entry.pathKey.startsWith(oldPath + QLatin1Char('/')))
            renames.append({entry.pathKey, newPath + entry.pathKey.mid(oldPath.size()), {}});
    if (renames.isEmpty())
        co_return;

    const std::shared_ptr<const core::OpenDocumentUseCase> reader = openUseCase_;
    // All reads finish before anything is changed, so the replacement below runs without a wait
    // and no event can come in between half-moved entries.
    for (Rename& rename : renames) {
        const QString newKey = rename.newKey;
        rename.read = co_await reader->call(newKey);
        if (!guard.alive())
            co_return;
    }
    if (closed_ || !registry_)
        co_return;

    // The layout still names the old keys; it is renamed as a whole at the end, which is how the
    // tabs keep their places.
    const EditorLayout layout = state_.layout();
    QHash<QString, QString> renamed;
    QHash<QString, EditorDocumentSummary> renamedPreviews;
    withoutSync([&] {
        for (const Rename& rename : renames) {
            // Looked up again because tabs may have been closed during the reads; an entry that is
            // gone falls through to `continue`.
            const std::shared_ptr<editor::EditorDocument> document = registry_->find(rename.oldKey);
            const EditorDocumentSummary* entry = state_.document(rename.oldKey);
            const QString name = lastSegmentOf(rename.newKey);
            if (!document && entry && entry->imagePath) {
                const auto* image = std::get_if<core::DocumentImageRead>(&rename.read);
                // When the file at the new path does not read as an image, the preview stays under
                // its old key.
                if (!image)
                    continue;
                renamedPreviews.insert(rename.oldKey, EditorDocumentSummary{.pathKey = rename.newKey,
                                                                            .displayName = name,
                                                                            .imagePath = image->absolutePath});
            } else if (document && !registry_->isOpen(rename.newKey)) {
                // A document already open under the new key is left alone: carrying would lose one side.
                const auto* text = std::get_if<core::DocumentRead>(&rename.read);
                if (!text)
                    continue;
                // Text and selection are taken before the release, which is told to discard the
                // edits; after it the registry no longer holds them.
                const QString carried = document->text();
                const editor::LineSelection selection = document->controller().selection();
                registry_->release(rename.oldKey, true);
                // The new document is based on the hash of the file at the new path but holds the
                // carried text, so unsaved edits survive the move and a later save expects the
                // right content on disk.
                const std::shared_ptr<editor::EditorDocument> moved = registry_->open(
                    text->contentHash, name, editor::varnelLanguageIdOf(name), rename.newKey, carried);
                moved->controller().setSelection(selection);
                // Dirty exactly when the carried text differs from the file at the new path.
                moved->settleNow();
            } else {
                continue;
            }
            // Reached only for entries that really moved, so the recency list and the layout
            // rename cover the same keys.
            mru_.replace(fileTabOf(rename.oldKey), fileTabOf(rename.newKey));
            renamed.insert(rename.oldKey, rename.newKey);
        }
    });
    if (!renamed.isEmpty())
        publish(summarise({.layout = layout.rename(renamed), .renamedPreviews = renamedPreviews}));
}

QCoro::Task<void> EditorSessionBloc::close()
{
    // Set before anything else, so that work still waiting sees it on resuming. There is no wait
    // inside, so the bloc is already closed when the caller gets the task.
    closed_ = true;
    disconnect(registryConnection_);
    co_return;
}

// ---- layout events ----

void EditorSessionBloc::onClose(const CloseDocumentRequested& event)
{
    const EditorTabId tab = fileTabOf(event.pathKey);
    const EditorFileTabId fileTab{event.pathKey};
    // With the file in two groups, only the tab in the given group goes and the document stays
    // registered. With one group left, the same event closes the document itself.
    if (event.groupId && state_.layout().groupsOf(fileTab).size() >= 2) {
        publish(state_.copyWith(state_.layout().drop(tab, *event.groupId, false, &mru_)));
        return;
    }
    const std::shared_ptr<editor::EditorDocument> document = registry_ ? registry_->find(event.pathKey) : nullptr;
    // Unsaved edits stop the close without a signal; the event has to come again with
    // `discardEdits` set.
    if (document && document->hasUnsavedChanges() && !event.discardEdits)
        return;
    // Worked out while `mru_` still knows the tab, since the layout is given the recency list; the
    // tab is forgotten only afterwards.
    const EditorLayout closedLayout = state_.layout().close(fileTab, &mru_);
    if (document) {
        // Discarding is safe either way here: asked for, or the text equals the disk (the settled
        // flag may still lag behind an edit undone back to the disk content).
        withoutSync([&] { registry_->release(event.pathKey, true); });
    }
    mru_.forget(tab);
    // `dropped` is needed for images and failed opens, which have no document to release and would
    // otherwise be carried over as old entries.
    publish(summarise({.dropped = event.pathKey, .layout = closedLayout}));
}

void EditorSessionBloc::onActivate(const ActivateTabRequested& event)
{
    // The tab may have closed since the request was made.
    if (!state_.isTabOpen(event.tab))
        return;
    // Overtakes an open still waiting, so that its tab does not take the focus from the one just
    // chosen.
    openGeneration_.next();
    mru_.touch(event.tab);
    publish(state_.copyWith(state_.layout().activate(event.tab, event.groupId)));
}

void EditorSessionBloc::onMove(const MoveTabRequested& event)
{
    if (!state_.isTabOpen(event.tab))
        return;
    // Touched first, so the moved tab already counts as the latest when the layout gets the
    // recency list.
    mru_.touch(event.tab);
    publish(state_.copyWith(state_.layout().move({.tab = event.tab,
                                                   .source = event.sourceGroupId,
                                                   .target = event.targetGroupId,
                                                   .index = event.index,
                                                   .copy = event.copy,
                                                   .mru = &mru_})));
}

void EditorSessionBloc::onSplit(const SplitTabRequested& event)
{
    if (!state_.isTabOpen(event.tab))
        return;
    mru_.touch(event.tab);
    publish(state_.copyWith(state_.layout().split({.tab = event.tab,
                                                    .beside = event.besideGroupId,
                                                    .direction = event.direction,
                                                    .source = event.sourceGroupId,
                                                    .copy = event.copy,
                                                    .mru = &mru_})));
}

void EditorSessionBloc::onActivateGroup(const ActivateGroupRequested& event)
{
    const EditorLayout next = state_.layout().activateGroup(event.groupId);
    // An unchanged layout comes back as the same instance. Leaving here also keeps a waiting open
    // current, since nothing was really activated.
    if (next.isSameInstance(state_.layout()))
        return;
    openGeneration_.next();
    // An empty group has no active tab to touch.
    if (const std::optional<EditorTabId> active = next.activeGroup().activeTab)
        mru_.touch(*active);
    publish(state_.copyWith(next));
}

void EditorSessionBloc::onOpenTool(const OpenToolTabRequested&)
{
    const EditorTabId tab = previewToolTab();
    openGeneration_.next();
    mru_.touch(tab);
    // Refers into `state_`, so it must not be used once `publish` has replaced the state.
    const EditorLayout& layout = state_.layout();
    publish(state_.copyWith(layout.groupOf(tab) ? layout.activate(tab) : layout.open(tab)));
}

void EditorSessionBloc::onCloseTool(const CloseToolTabRequested& event)
{
    const EditorLayout next = state_.layout().drop(event.tab, event.groupId, false, &mru_);
    // The tool tab may still be open in another group; it leaves the recency list only with its
    // last place.
    if (!next.groupOf(event.tab))
        mru_.forget(event.tab);
    publish(state_.copyWith(next));
}

} // namespace varnel::editor_app
